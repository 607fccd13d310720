#!/usr/bin/env bash
# Times `vorlen-logs organise --update` after 1 MB was appended to one log of a generated
# tree against organising the whole tree, and reports the ratio (the goal: at most 1/20).
#   scripts/bench-organise-update.sh [SIZE_MB] [CHARACTERS] [MONTHS]   (default 200 4 6)
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb=${1:-200}
characters=${2:-4}
months=${3:-6}
build=${BUILD_DIR:-build}
data=bench-data
tree="$data/organise-tree-${size_mb}-${characters}-${months}"
grown="$data/organise-update-in"
out="$data/organise-update-out"
if [[ ! -d "$tree" ]]; then
  "$build/bench/vorlen-gen-logs" tree "$tree.tmp" "$size_mb" "$characters" "$months"
  mv "$tree.tmp" "$tree"
fi
now() { date +%s.%N; }

rm -rf "$grown" "$out"
cp -r "$tree" "$grown"
mkdir -p "$out"
log=$(find "$grown" -type f | sort | head -n 1)
cat $(find "$grown" -type f) > /dev/null  # read from the page cache

start=$(now)
"$build/cli/vorlen-logs" organise -q "$grown" "$out"
whole=$(echo "$(now) - $start" | bc -l)

# 1 MB more of the same log's own lines, as the game appends them.
tail -c 1048576 "$log" | sed '1d' >> "$log"
sync
start=$(now)
"$build/cli/vorlen-logs" organise -q --update "$grown" "$out"
update=$(echo "$(now) - $start" | bc -l)

printf 'organise, whole tree:        %.3f s\n' "$whole"
printf 'organise --update, +1 MB:    %.3f s\n' "$update"
printf 'ratio update / whole:        1/%.0f\n' "$(echo "$whole / $update" | bc -l)"
rm -rf "$grown" "$out"
