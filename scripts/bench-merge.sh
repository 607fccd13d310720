#!/usr/bin/env bash
# Times `vorlen-logs merge` of two characters' logs of the same evenings (most lines in
# both, Bob's clock an hour ahead) against `sort -m -s -k1,2` of the same two files into
# one, in the C locale and in the environment's, and reports the ratios and the merge's
# peak memory.
#   scripts/bench-merge.sh [SIZE_MB]   (default 200: the size of each log)
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb=${1:-200}
build=${BUILD_DIR:-build}
cmake --build "$build" --target vorlen-bench-tools > /dev/null  # the tools, built when missing
data=bench-data
mkdir -p "$data"
anna="$data/log_Anna_pair_${size_mb}.txt"
bob="$data/log_Bob_pair_${size_mb}.txt"
[[ -f "$anna" && -f "$bob" ]] || "$build/bench/vorlen-gen-logs" pair "$anna" "$bob" "$size_mb"

source scripts/bench-timing.sh

cat "$anna" "$bob" > /dev/null  # every run reads from the page cache
run_merge() { "$build/cli/vorlen-logs" merge "$anna" "$bob" -o "$data/merge.out" --force -q; }
run_sort_c() { LC_ALL=C sort -m -s -k1,2 "$anna" "$bob" > "$data/merge-sort.out"; }
run_sort_locale() { sort -m -s -k1,2 "$anna" "$bob" > "$data/merge-sort.out"; }
read -r merge_time sort_c_time < <(best_of_three_each run_merge run_sort_c)
read -r merge_time_2 sort_locale_time < <(best_of_three_each run_merge run_sort_locale)
peak=$(peak_kib "$build/cli/vorlen-logs" merge "$anna" "$bob" -o "$data/merge.out" --force -q)

echo "logs: $(du -m "$anna" | cut -f1) MB and $(du -m "$bob" | cut -f1) MB," \
  "$(wc -l < "$anna") and $(wc -l < "$bob") lines; merged: $(wc -l < "$data/merge.out") lines"
printf 'merge:                        %.3f s (%.3f s in the second pair of runs)\n' \
  "$merge_time" "$merge_time_2"
printf 'sort -m -s -k1,2, LC_ALL=C:   %.3f s, ratio %.2f (at most 1.5)\n' "$sort_c_time" \
  "$(echo "$merge_time / $sort_c_time" | bc -l)"
printf 'sort -m -s -k1,2, %s: %.3f s, ratio %.2f\n' "${LC_ALL:-${LANG:-POSIX}}" \
  "$sort_locale_time" "$(echo "$merge_time_2 / $sort_locale_time" | bc -l)"
echo "peak memory of merge: ${peak} KiB (at most 65536)"
