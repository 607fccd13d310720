#!/usr/bin/env bash
# Times `vorlen-logs clean` with speakers coloured and names anonymised in HTML
# against the plain text output, and `vorlen-logs scenes` against `wc -l`, on the
# same generated log, and reports the ratios.
#   scripts/bench-scenes.sh [SIZE_MB]   (default 200)
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb=${1:-200}
build=${BUILD_DIR:-build}
cmake --build "$build" --target vorlen-bench-tools > /dev/null  # the tools, built when missing
data=bench-data
mkdir -p "$data"
log="$data/log_Bob_bench_${size_mb}.txt"
[[ -f "$log" ]] || "$build/bench/vorlen-gen-logs" file "$log" "$size_mb"

source scripts/bench-timing.sh

cat "$log" > /dev/null  # every run reads from the page cache
run_text() { "$build/cli/vorlen-logs" clean "$log" "$data/scenes-text.out" -q; }
run_speakers() {
  "$build/cli/vorlen-logs" clean "$log" "$data/scenes-speakers.html" -q --format html \
    --speakers color --anonymise
}
run_scenes() { "$build/cli/vorlen-logs" scenes "$log" > "$data/scenes.tsv"; }
run_wc() { wc -l "$log" > /dev/null; }
read -r speakers_time text_time < <(best_of_three_each run_speakers run_text)
read -r scenes_time wc_time < <(best_of_three_each run_scenes run_wc)
peak=$(peak_kib "$build/cli/vorlen-logs" scenes "$log")

echo "log: $(du -m "$log" | cut -f1) MB, $(wc -l < "$log") lines, $(($(wc -l < "$data/scenes.tsv") - 1)) scenes"
printf 'clean --format text:                                  %.3f s\n' "$text_time"
printf 'clean --format html --speakers color --anonymise:     %.3f s\n' "$speakers_time"
printf 'ratio speakers html / text: %.2f (at most 2.8)\n' "$(echo "$speakers_time / $text_time" | bc -l)"
printf 'scenes: %.3f s, wc -l: %.3f s, ratio %.2f\n' "$scenes_time" "$wc_time" \
  "$(echo "$scenes_time / $wc_time" | bc -l)"
echo "peak memory of scenes: ${peak} KiB"
