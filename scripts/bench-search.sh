#!/usr/bin/env bash
# Times `vorlen-logs search` against grep and ripgrep, in one run, over a generated
# organised archive (several characters, five years of day files) and over one raw
# log of the same size, for a word on about one line in a thousand; reports the
# ratios, the peak memory, the cost of the speaker and time filters and the time to
# the first hit. The data lives in a temporary folder under /tmp, removed at the end.
#   scripts/bench-search.sh [SIZE_MB]   (default 1024; SEARCH_BENCH_MB works too)
# Needs grep, rg (Debian's ripgrep), bc and GNU time.
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb=${1:-${SEARCH_BENCH_MB:-1024}}
build=${BUILD_DIR:-build}
cmake --build "$build" --target vorlen-bench-tools > /dev/null  # the tools, built when missing
vorlen="$build/cli/vorlen-logs"
word=lantern
work=$(mktemp -d /tmp/vorlen-bench-search.XXXXXX)
trap 'rm -rf "$work"' EXIT
raw_tree="$work/raw"
archive="$work/archive"
big_log="$work/log_Anna_2023.txt"
out="$work/out"

echo "generating ${size_mb} MB twice in $work ..."
"$build/bench/vorlen-gen-logs" tree "$raw_tree" "$size_mb" 4 60 "$word"
mkdir "$archive"
"$vorlen" organise -q "$raw_tree" "$archive"
rm -rf "$raw_tree"
"$build/bench/vorlen-gen-logs" file "$big_log" "$size_mb" "$word"

# grep stops at the first match when its output is /dev/null, so every tool writes
# into a file.
best_time() {
  local best="" start end took
  for _ in 1 2 3; do
    start=$(date +%s.%N)
    "$@" > "$out" 2> /dev/null || [[ $? == 1 ]]
    end=$(date +%s.%N)
    took=$(echo "$end - $start" | bc -l)
    if [[ -z "$best" ]] || (( $(echo "$took < $best" | bc -l) )); then best=$took; fi
  done
  echo "$best"
}
peak_kib() { /usr/bin/time -f '%M' "$@" 2>&1 > "$out" | tail -n 1; }
ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }

compare() {  # what, target
  local what=$1 target=$2 vorlen_s grep_s rg_s
  vorlen_s=$(best_time "$vorlen" search -c "$word" "$target")
  local hits; hits=$(awk -F: '{ n += $NF } END { print n + 0 }' "$out")
  grep_s=$(best_time grep -r -i -F -c "$word" "$target")
  rg_s=$(best_time rg -i -F -c "$word" "$target")
  printf '%s: %s hits\n' "$what" "$hits"
  printf '  vorlen-logs search %.3f s, grep -r -i -F -c %.3f s, rg -i -F -c %.3f s\n' \
         "$vorlen_s" "$grep_s" "$rg_s"
  printf '  ratio to grep %s (target at most 1.0), to rg %s (target at most 2.0)\n' \
         "$(ratio "$vorlen_s" "$grep_s")" "$(ratio "$vorlen_s" "$rg_s")"
  printf '  peak memory %s KiB (target under 16384)\n' \
         "$(peak_kib "$vorlen" search -q -c "$word" "$target")"
}

cat "$big_log" > /dev/null
find "$archive" -type f -exec cat {} + > /dev/null  # every tool reads from the page cache
files=$(find "$archive" -type f | wc -l)
echo "archive: $(du -sm "$archive" | cut -f1) MB in $files files; raw log: $(du -sm "$big_log" | cut -f1) MB"
compare archive "$archive"
compare "raw log" "$big_log"

plain_s=$(best_time "$vorlen" search -c "$word" "$archive")
filtered_s=$(best_time "$vorlen" search -c "$word" --speaker Zhao --speaker Anna \
             --from 2022/03/01 --to 2026/12/31 "$archive")
printf 'with --speaker and --from/--to: %.3f s against %.3f s without (ratio %s, target at most 1.0)\n' \
       "$filtered_s" "$plain_s" "$(ratio "$filtered_s" "$plain_s")"

# The first file the search reads gets a word of its own; how soon is its line out?
first_file=$("$vorlen" search -q -l "" "$archive" | head -n 1 || true)
printf '2023/01/01 10:00:00 (SAY) * Anna says: a marigold for you\n' >> "$first_file"
first_hit() {
  local start end line
  start=$(date +%s.%N)
  { read -r line; end=$(date +%s.%N); cat > /dev/null; } < <("$vorlen" search -q marigold "$archive")
  echo "$end - $start" | bc -l
}
best=""
for _ in 1 2 3; do
  took=$(first_hit)
  if [[ -z "$best" ]] || (( $(echo "$took < $best" | bc -l) )); then best=$took; fi
done
printf 'first hit, in the first day file: %.3f s (target at most 0.2)\n' "$best"
