#!/usr/bin/env bash
# Times `vorlen-logs organise` against a plain awk script that appends each line to a
# file named by its date, both in one run over the same generated tree of logs, and
# reports the ratio and the peak memory.
#   scripts/bench-organise.sh [SIZE_MB] [CHARACTERS] [MONTHS]   (default 200 4 6)
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb=${1:-200}
characters=${2:-4}
months=${3:-6}
build=${BUILD_DIR:-build}
data=bench-data
tree="$data/organise-tree-${size_mb}-${characters}-${months}"
out="$data/organise-out"
if [[ ! -d "$tree" ]]; then
  "$build/bench/vorlen-gen-logs" tree "$tree.tmp" "$size_mb" "$characters" "$months"
  mv "$tree.tmp" "$tree"
fi
mapfile -d '' files < <(find "$tree" -type f -print0)

# Each undated line goes with the date of the line before it, as the organiser does.
awk_script='
  match($0, /^[0-9]+\/[0-9][0-9]\/[0-9][0-9]/) { d = substr($0, 1, RLENGTH); gsub("/", "_", d) }
  { print >> (out "/log_" d ".log") }'
run_awk() { awk -v out="$out" "$awk_script" "${files[@]}"; }
run_organise() { "$build/cli/vorlen-logs" organise "$tree" "$out"; }

fresh_out() { rm -rf "$out"; mkdir -p "$out"; }

# Each timed run writes into an empty output folder.
fresh_out_synced() { fresh_out; sync; }
before_each=fresh_out_synced
source scripts/bench-timing.sh

cat "${files[@]}" > /dev/null  # both read from the page cache
awk_time=$(best_of_three run_awk)
awk_peak=$(peak_kib awk -v out="$out" "$awk_script" "${files[@]}")
organise_time=$(best_of_three run_organise)
organise_peak=$(peak_kib "$build/cli/vorlen-logs" organise "$tree" "$out")

# The same lines come out, only sorted by character as well.
written=$(find "$out" -type f -exec cat {} + | wc -l)
read_lines=$(cat "${files[@]}" | wc -l)
[[ "$written" == "$read_lines" ]] || { echo "organise wrote $written of $read_lines lines" >&2; exit 1; }

echo "tree: $(du -sm "$tree" | cut -f1) MB, ${#files[@]} files, $read_lines lines," \
     "$characters characters over $months months"
printf 'awk (%s):          %.3f s, peak %s KiB\n' "$(readlink -f "$(command -v awk)" | xargs basename)" \
       "$awk_time" "$awk_peak"
printf 'vorlen-logs organise: %.3f s, peak %s KiB\n' "$organise_time" "$organise_peak"
printf 'ratio organise / awk: %.2f\n' "$(echo "$organise_time / $awk_time" | bc -l)"
rm -rf "$out"
