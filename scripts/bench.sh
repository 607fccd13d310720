#!/usr/bin/env bash
# Times `vorlen-logs clean` against the plain tool a player would use instead, each row
# a ratio of two commands in this one run (the best of three runs of each, taken in
# turn), and reports the peak memory.
# Before timing a row, its output is checked against vorlen-reference-clean, the plain
# code-point cleaner: a row whose bytes differ stops the script.
#   scripts/bench.sh [SIZE_MB]   (default 200; BUILD_DIR=build-release for the release build)
# The rows of bad input (one line of 1 GB, nothing but line ends) are built in a folder
# of their own under /tmp and removed at the end; BAD_INPUT=0 leaves them out.
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb=${1:-200}
build=${BUILD_DIR:-build}
cmake --build "$build" --target vorlen-bench-tools > /dev/null  # the tools, built when missing
data=bench-data
mkdir -p "$data"
log="$data/log_Bob_bench_${size_mb}.txt"
small="$data/log_Bob_bench_small.txt"
[[ -f "$log" ]] || "$build/bench/vorlen-gen-logs" file "$log" "$size_mb"
[[ -f "$small" ]] || "$build/bench/vorlen-gen-logs" file "$small" 2
vorlen="$build/cli/vorlen-logs"
reference="$build/bench/vorlen-reference-clean"

source scripts/bench-timing.sh

# Stops unless the program writes what the plain cleaner writes: check LOG OUT [options].
check() {
  local input=$1 out=$2
  shift 2
  "$vorlen" clean "$input" "$out" --quiet "$@"
  "$reference" "$input" "$data/reference.out" "$@"
  if ! cmp -s "$out" "$data/reference.out"; then
    echo "bench: vorlen-logs clean $* writes other bytes than the plain cleaner" >&2
    cmp "$out" "$data/reference.out" >&2 || true
    exit 1
  fi
}

ratio() { echo "$1 / $2" | bc -l; }

all=(--channels all --system all --keep all --replace-charname --name X)
check "$log" "$data/clean.out"
check "$log" "$data/all.out" "${all[@]}"
check "$log" "$data/clean.html" --format html --keep color
check "$log" "$data/clean-color.out" --keep color
rm -f "$data/reference.out"

cat "$log" > /dev/null  # every run reads from the page cache
run_grep() { grep -F -e '(SAY)' -e '(SHOUT)' -e '(SAY/EMT)' -e '(SYSTEM/ZON)' "$log" > "$data/grep.out"; }
run_clean() { "$vorlen" clean "$log" "$data/clean.out"; }
run_cat() { cat "$log" > "$data/cat.out"; }
run_all() { "$vorlen" clean "$log" "$data/all.out" "${all[@]}"; }
run_html() { "$vorlen" clean "$log" "$data/clean.html" --format html --keep color; }
run_text_color() { "$vorlen" clean "$log" "$data/clean-color.out" --keep color; }
run_speakers() {
  "$vorlen" clean "$log" "$data/speakers.html" --format html --speakers color --anonymise
}
run_text() { "$vorlen" clean "$log" "$data/text.out" --format text; }
# Each run writes over its own output of the run before, as a player who cleans again
# does: the program puts a complete new file in the old one's place, which the file
# system then frees, and cat and grep empty their old file first.
run_all > /dev/null
run_cat
run_html > /dev/null
run_text_color > /dev/null
read -r clean_time grep_time < <(best_of_three_each run_clean run_grep)
read -r all_time cat_time < <(best_of_three_each run_all run_cat)
read -r html_time text_color_time < <(best_of_three_each run_html run_text_color)
# The rows again, each run writing a new file: the outputs of the run before are
# removed and written out first, as the organiser's benchmark does, so that neither
# side pays for the file system freeing the file it replaces. Names hidden and
# speakers coloured in HTML are timed this way only, against plain text.
fresh_outputs() {
  rm -f "$data/clean.out" "$data/grep.out" "$data/cat.out" "$data/all.out" "$data/clean.html" \
    "$data/clean-color.out" "$data/speakers.html" "$data/text.out"
  sync
}
before_each=fresh_outputs
read -r new_clean_time new_grep_time < <(best_of_three_each run_clean run_grep)
read -r new_all_time new_cat_time < <(best_of_three_each run_all run_cat)
read -r new_html_time new_text_color_time < <(best_of_three_each run_html run_text_color)
read -r speakers_time text_time < <(best_of_three_each run_speakers run_text)
before_each=""
peak=$(peak_kib "$vorlen" clean "$log" "$data/clean.out")
peak_all=$(peak_kib "$vorlen" clean "$log" "$data/all.out" "${all[@]}")
peak_small=$(peak_kib "$vorlen" clean "$small" "$data/clean-small.out")
rm -f "$data/cat.out" "$data/grep.out" "$data/speakers.html" "$data/text.out"

echo "log: $(du -m "$log" | cut -f1) MB, $(wc -l < "$log") lines; machine load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf 'clean, default options: %.3f s, grep -F: %.3f s, ratio %.2f (at most 0.6)\n' \
  "$clean_time" "$grep_time" "$(ratio "$clean_time" "$grep_time")"
printf '  the same, each into a new file: %.3f s against %.3f s, ratio %.2f\n' \
  "$new_clean_time" "$new_grep_time" "$(ratio "$new_clean_time" "$new_grep_time")"
printf 'clean, every line kept whole, names replaced: %.3f s, cat > file: %.3f s, ratio %.2f (at most 3.0)\n' \
  "$all_time" "$cat_time" "$(ratio "$all_time" "$cat_time")"
printf '  the same, each into a new file: %.3f s against %.3f s, ratio %.2f\n' \
  "$new_all_time" "$new_cat_time" "$(ratio "$new_all_time" "$new_cat_time")"
printf 'clean --format html --keep color: %.3f s, text --keep color: %.3f s, ratio %.2f (at most 1.4)\n' \
  "$html_time" "$text_color_time" "$(ratio "$html_time" "$text_color_time")"
printf '  the same, each into a new file: %.3f s against %.3f s, ratio %.2f\n' \
  "$new_html_time" "$new_text_color_time" "$(ratio "$new_html_time" "$new_text_color_time")"
printf 'clean --format html --speakers color --anonymise, each into a new file: %.3f s, text: %.3f s, ratio %.2f (at most 2.8)\n' \
  "$speakers_time" "$text_time" "$(ratio "$speakers_time" "$text_time")"
echo "peak memory: ${peak} KiB on ${size_mb} MB (${peak_all} KiB keeping every line), ${peak_small} KiB on 2 MB (under 16384)"

[[ "${BAD_INPUT:-1}" == 0 ]] && exit 0
bad=$(mktemp -d /tmp/vorlen-bench-bad.XXXXXX)
trap 'rm -rf "$bad"' EXIT
# One line of 1 GB: a kept line, held whole, as the cleaner needs it.
{ printf '2023/01/15 12:34:56 (SAY) * You say: '; head -c 1G /dev/zero | tr '\0' 'a'; printf '\n'; } \
  > "$bad/log_Bob_long.txt"
# 200 MB of nothing but line ends.
head -c $((size_mb << 20)) /dev/zero | tr '\0' '\n' > "$bad/log_Bob_ends.txt"
for input in "$bad/log_Bob_long.txt" "$bad/log_Bob_ends.txt"; do
  took=$(best_of_three "$vorlen" clean "$input" "$bad/out.txt")
  cat_took=$(best_of_three sh -c "cat '$input' > '$bad/cat.txt'")
  memory=$(peak_kib "$vorlen" clean "$input" "$bad/out.txt")
  rm -f "$bad/out.txt" "$bad/cat.txt"
  printf '%s (%s MB): clean %.3f s, cat > file %.3f s, peak memory %s KiB\n' "$(basename "$input")" \
    "$(du -m "$input" | cut -f1)" "$took" "$cat_took" "$memory"
done
