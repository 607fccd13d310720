#!/usr/bin/env bash
# Times `vorlen-logs clean` with the default options against `grep -F` with the same
# four tags, on the same generated log, and reports the ratio and the peak memory.
#   scripts/bench.sh [SIZE_MB]   (default 200)
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb=${1:-200}
build=${BUILD_DIR:-build}
data=bench-data
mkdir -p "$data"
log="$data/log_Bob_bench_${size_mb}.txt"
small="$data/log_Bob_bench_small.txt"
[[ -f "$log" ]] || "$build/bench/vorlen-gen-logs" file "$log" "$size_mb"
[[ -f "$small" ]] || "$build/bench/vorlen-gen-logs" file "$small" 2

source scripts/bench-timing.sh

cat "$log" > /dev/null  # both read from the page cache
grep_time=$(best_of_three sh -c "grep -F -e '(SAY)' -e '(SHOUT)' -e '(SAY/EMT)' -e '(SYSTEM/ZON)' '$log' > '$data/grep.out'")
clean_time=$(best_of_three "$build/cli/vorlen-logs" clean "$log" "$data/clean.out")
html_time=$(best_of_three "$build/cli/vorlen-logs" clean "$log" "$data/clean.html" --format html --keep color)
text_color_time=$(best_of_three "$build/cli/vorlen-logs" clean "$log" "$data/clean-color.out" --keep color)
peak=$(peak_kib "$build/cli/vorlen-logs" clean "$log" "$data/clean.out")
peak_small=$(peak_kib "$build/cli/vorlen-logs" clean "$small" "$data/clean-small.out")

echo "log: $(du -m "$log" | cut -f1) MB, $(wc -l < "$log") lines"
printf 'grep -F:          %.3f s\n' "$grep_time"
printf 'vorlen-logs clean: %.3f s\n' "$clean_time"
printf 'ratio clean / grep: %.2f\n' "$(echo "$clean_time / $grep_time" | bc -l)"
printf 'clean --format html --keep color: %.3f s\n' "$html_time"
printf 'ratio html / text (both --keep color): %.2f (at most 1.5)\n' "$(echo "$html_time / $text_color_time" | bc -l)"
echo "peak memory: ${peak} KiB on ${size_mb} MB, ${peak_small} KiB on 2 MB"
