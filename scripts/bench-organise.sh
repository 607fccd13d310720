#!/usr/bin/env bash
# Times `vorlen-logs organise` against a plain awk script that appends each line to a
# file named by the character and the date, both in one run over the same generated
# logs, and reports the ratio and the peak memory of each. Three rows:
#   - a tree of 24 logs whose days follow each other (SIZE_MB, CHARACTERS x MONTHS x 4 logs);
#   - one 30 MB log whose every line has another day than the line before;
#   - a tree of 100,000 logs of one line each (time and memory only).
# Before timing, each row checks that the organiser's day files are the awk script's.
#   scripts/bench-organise.sh [SIZE_MB] [CHARACTERS] [MONTHS]   (default 200 2 3)
# Build with the release preset first and run with BUILD_DIR=build-release.
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb=${1:-200}
characters=${2:-2}
months=${3:-3}
build=${BUILD_DIR:-build}
cmake --build "$build" --target vorlen-bench-tools > /dev/null  # the tools, built when missing
program="$build/cli/vorlen-logs"
generate="$build/bench/vorlen-gen-logs"
data=bench-data
awk_out="$data/organise-awk-out"
out="$data/organise-out"

# Generates a data set once: generate_once DIR GENERATOR-ARGUMENTS...
generate_once() {
  local dir=$1
  shift
  if [[ ! -d "$dir" ]]; then
    rm -rf "$dir.tmp"
    mkdir -p "$dir.tmp"
    "$generate" "$@"
    mv "$dir.tmp" "$dir"
  fi
}
tree="$data/organise-tree-${size_mb}-${characters}-${months}"
generate_once "$tree" tree "$tree.tmp" "$size_mb" "$characters" "$months"
jumping="$data/organise-jumping-30"
generate_once "$jumping" jumping "$jumping.tmp/log_Bob_1.txt" 30
many="$data/organise-many-100000"
generate_once "$many" many "$many.tmp" 100000

# The character comes from the file name (log_NAME_...), in lower case; each undated
# line goes with the date of the line before it, as the organiser does.
awk_script='
  FNR == 1 {
    n = FILENAME; sub(/.*\/log_/, "", n); sub(/_.*/, "", n); n = tolower(n)
    if (!(n in made)) { system("mkdir -p \"" out "/" n "\""); made[n] = 1 }
  }
  match($0, /^[0-9]+\/[0-9][0-9]\/[0-9][0-9]/) { d = substr($0, 1, RLENGTH); gsub("/", "_", d) }
  { print >> (out "/" n "/log_" d ".log") }'
input=""
run_awk() { find "$input" -type f -exec awk -v out="$awk_out" "$awk_script" {} +; }
run_organise() { "$program" organise -q "$input" "$out"; }

fresh_outs() { rm -rf "$out" "$awk_out"; mkdir -p "$out" "$awk_out"; sync; }
before_each=fresh_outs
source scripts/bench-timing.sh

# Every day file of the awk script is the organiser's, byte for byte, and the organiser
# wrote no other day file.
check_same() {
  local file relative name date year month count=0
  while IFS= read -r -d '' file; do
    relative=${file#"$awk_out/"}
    name=${relative%%/*}
    date=${relative#*/log_}
    date=${date%.log}
    year=${date%%_*}
    month=${date#*_}
    month=${month%%_*}
    if ! cmp -s "$file" "$out/$name/$year/$month/log_${name}_$date.log"; then
      echo "organise and awk differ for $relative" >&2
      exit 1
    fi
    count=$((count + 1))
  done < <(find "$awk_out" -type f -print0)
  local organised
  organised=$(find "$out" -type f -name 'log_*_*_*_*.log' ! -name '*manual_check*' | wc -l)
  if [[ "$count" != "$organised" ]]; then
    echo "organise wrote $organised day files, awk $count" >&2
    exit 1
  fi
}

# bench_row TITLE INPUT: checks, then times both and prints one row.
bench_row() {
  local title=$1
  input=$2
  find "$input" -type f -exec cat {} + > /dev/null  # both read from the page cache
  fresh_outs
  run_awk
  run_organise
  check_same
  local awk_time awk_peak organise_time organise_peak
  awk_time=$(best_of_three run_awk)
  awk_peak=$(peak_kib find "$input" -type f -exec awk -v out="$awk_out" "$awk_script" {} +)
  organise_time=$(best_of_three run_organise)
  organise_peak=$(peak_kib "$program" organise -q "$input" "$out")
  printf '%-44s awk %7.3f s %7s KiB   organise %7.3f s %7s KiB   ratio %.2f\n' \
         "$title ($(du -sm "$input" | cut -f1) MB, $(find "$input" -type f | wc -l) files)" \
         "$awk_time" "$awk_peak" "$organise_time" "$organise_peak" \
         "$(echo "$organise_time / $awk_time" | bc -l)"
}

echo "awk: $(readlink -f "$(command -v awk)" | xargs basename); best of three; peak resident memory"
bench_row "logs whose days follow each other" "$tree"
bench_row "one log whose every line has another day" "$jumping"
bench_row "100,000 logs of one line" "$many"
rm -rf "$out" "$awk_out"
