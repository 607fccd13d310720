#!/usr/bin/env bash
# Times `vorlen-logs search -c` against `grep -r -i -F -c` and `rg -i -F -c -j2` (two
# threads, as many as the search uses), in one run, over a generated organised archive
# (several characters, five years of day files) and over one raw log of the same size:
# for a rare word, on about one line in a thousand, and for a common one, on about one
# in 25, where what each hit costs shows. Then the peak memory, the cost of the speaker
# and time filters and the time to the first hit. The data lives in a temporary folder
# under /tmp, removed at the end.
#   scripts/bench-search.sh [SIZE_MB]   (default 1024; SEARCH_BENCH_MB works too)
#   OTHER_VORLEN=path/to/vorlen-logs scripts/bench-search.sh
#       times another build too, in the same rounds, with its ratio to this one's.
# The tools take turns, three rounds, and the best time of each counts.
# Needs grep, rg (Debian's ripgrep), bc and GNU time.
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb=${1:-${SEARCH_BENCH_MB:-1024}}
build=${BUILD_DIR:-build}
cmake --build "$build" --target vorlen-bench-tools > /dev/null  # the tools, built when missing
vorlen="$build/cli/vorlen-logs"
other=${OTHER_VORLEN:-}
rare=lantern
common=meadow
work=$(mktemp -d /tmp/vorlen-bench-search.XXXXXX)
trap 'rm -rf "$work"' EXIT
raw_tree="$work/raw"
archive="$work/archive"
big_log="$work/log_Anna_2023.txt"
out="$work/out"

echo "generating ${size_mb} MB twice in $work ..."
"$build/bench/vorlen-gen-logs" tree "$raw_tree" "$size_mb" 4 60 "$rare" "$common"
mkdir "$archive"
"$vorlen" organise -q "$raw_tree" "$archive"
rm -rf "$raw_tree"
"$build/bench/vorlen-gen-logs" file "$big_log" "$size_mb" "$rare" "$common"

# The seconds one run takes. grep stops at the first match when its output is
# /dev/null, so every tool writes into a file.
time_once() {
  local start end
  start=$(date +%s.%N)
  "$@" > "$out" 2> /dev/null || [[ $? == 1 ]]
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
least() { if [[ -z "$1" ]] || (( $(echo "$2 < $1" | bc -l) )); then echo "$2"; else echo "$1"; fi; }
peak_kib() { /usr/bin/time -f '%M' "$@" 2>&1 > "$out" | tail -n 1; }
ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }

compare() {  # what, word, target ratio to rg, target
  local what=$1 word=$2 rg_target=$3 target=$4 hits=0
  local vorlen_s="" other_s="" grep_s="" rg_s=""
  for round in 1 2 3; do
    vorlen_s=$(least "$vorlen_s" "$(time_once "$vorlen" search -c "$word" "$target")")
    if [[ $round == 1 ]]; then hits=$(awk -F: '{ n += $NF } END { print n + 0 }' "$out"); fi
    if [[ -n "$other" ]]; then
      other_s=$(least "$other_s" "$(time_once "$other" search -c "$word" "$target")")
    fi
    grep_s=$(least "$grep_s" "$(time_once grep -r -i -F -c "$word" "$target")")
    rg_s=$(least "$rg_s" "$(time_once rg -i -F -c -j2 "$word" "$target")")
  done
  printf '%s, "%s": %s hits\n' "$what" "$word" "$hits"
  printf '  vorlen-logs search %.3f s, grep -r -i -F -c %.3f s, rg -i -F -c -j2 %.3f s\n' \
         "$vorlen_s" "$grep_s" "$rg_s"
  printf '  ratio to grep %s (target at most 1.0), to rg %s (target at most %s)\n' \
         "$(ratio "$vorlen_s" "$grep_s")" "$(ratio "$vorlen_s" "$rg_s")" "$rg_target"
  if [[ -n "$other" ]]; then
    printf '  %s: %.3f s, ratio to this build %s\n' "$other" "$other_s" \
           "$(ratio "$other_s" "$vorlen_s")"
  fi
  printf '  peak memory %s KiB (target under 16384)\n' \
         "$(peak_kib "$vorlen" search -q -c "$word" "$target")"
}

cat "$big_log" > /dev/null
find "$archive" -type f -exec cat {} + > /dev/null  # every tool reads from the page cache
files=$(find "$archive" -type f | wc -l)
echo "archive: $(du -sm "$archive" | cut -f1) MB in $files files; raw log: $(du -sm "$big_log" | cut -f1) MB"
compare archive "$rare" 2.0 "$archive"
compare archive "$common" 1.5 "$archive"
compare "raw log" "$rare" 2.0 "$big_log"
compare "raw log" "$common" 1.5 "$big_log"

plain_s=""
filtered_s=""
for _ in 1 2 3; do
  plain_s=$(least "$plain_s" "$(time_once "$vorlen" search -c "$rare" "$archive")")
  filtered_s=$(least "$filtered_s" "$(time_once "$vorlen" search -c "$rare" --speaker Zhao \
               --speaker Anna --from 2022/03/01 --to 2026/12/31 "$archive")")
done
printf 'with --speaker and --from/--to: %.3f s against %.3f s without (ratio %s, target at most 1.0)\n' \
       "$filtered_s" "$plain_s" "$(ratio "$filtered_s" "$plain_s")"

# The first file the search reads gets a word of its own; how soon is its line out?
first_file=$("$vorlen" search -q -l "" "$archive" | head -n 1 || true)
printf '2023/01/01 10:00:00 (SAY) * Anna says: a marigold for you\n' >> "$first_file"
first_hit() {
  local start end
  start=$(date +%s.%N)
  { read -r _; end=$(date +%s.%N); cat > /dev/null; } < <("$vorlen" search -q marigold "$archive")
  echo "$end - $start" | bc -l
}
best=""
for _ in 1 2 3; do best=$(least "$best" "$(first_hit)"); done
printf 'first hit, in the first day file: %.3f s (target at most 0.2)\n' "$best"
