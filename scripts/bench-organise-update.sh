#!/usr/bin/env bash
# Times `vorlen-logs organise --update` after 1 MB was appended to a generated log
# against organising the whole log, reports the ratio (the goal: at most 1/20) and the
# peak memory of both, and checks that the updated archive is the one a single run over
# the grown log writes.
#   scripts/bench-organise-update.sh [SIZE_MB]   (default 200)
# Build with the release preset first and run with BUILD_DIR=build-release.
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb=${1:-200}
build=${BUILD_DIR:-build}
cmake --build "$build" --target vorlen-bench-tools > /dev/null  # the tools, built when missing
program="$build/cli/vorlen-logs"
data=bench-data
logs="$data/organise-update-log-${size_mb}"
work="$data/organise-update-in"
out="$data/organise-update-out"
if [[ ! -d "$logs" ]]; then
  mkdir -p "$logs.tmp"
  "$build/bench/vorlen-gen-logs" file "$logs.tmp/log_Bob.txt" "$size_mb"
  mv "$logs.tmp" "$logs"
fi
cat "$logs/log_Bob.txt" > /dev/null  # read from the page cache

# The whole log, each time into an empty output folder.
fresh_out() { rm -rf "$out"; mkdir -p "$out"; sync; }
run_whole() { "$program" organise -q "$logs" "$out"; }

# The log organised once, then 1 MB more of its own lines appended, as the game does.
organised_then_grown() {
  rm -rf "$work" "$out"
  mkdir -p "$work" "$out"
  cp "$logs/log_Bob.txt" "$work/"
  "$program" organise -q "$work" "$out"
  tail -c 1048576 "$work/log_Bob.txt" | sed '1d' >> "$work/log_Bob.txt"
  sync
}
run_update() { "$program" organise -q --update "$work" "$out"; }

# The processor time (user and system, in seconds) of one run of a command.
cpu_seconds() {
  "$before_each"
  /usr/bin/time -f '%U %S' "$@" 2>&1 >/dev/null | tail -n 1 | awk '{ print $1 + $2 }'
}

source scripts/bench-timing.sh
start=$(best_of_three "$program" --version)  # starting the program alone
before_each=fresh_out
whole=$(best_of_three run_whole)
whole_cpu=$(cpu_seconds "$program" organise -q "$logs" "$out")
whole_peak=$(peak_kib "$program" organise -q "$logs" "$out")
before_each=organised_then_grown
update=$(best_of_three run_update)
update_cpu=$(cpu_seconds "$program" organise -q --update "$work" "$out")
update_peak=$(peak_kib "$program" organise -q --update "$work" "$out")

# The updated archive against one run over the grown log.
one_run="$data/organise-update-one-run"
rm -rf "$one_run"
mkdir -p "$one_run"
"$program" organise -q "$work" "$one_run"
same=no
if diff -r -x .vorlen-organised "$out" "$one_run" > /dev/null; then same=yes; fi

printf 'organise, whole %s MB log:     %.3f s, peak %s KiB\n' "$size_mb" "$whole" "$whole_peak"
printf 'organise --update, +1 MB:      %.3f s, peak %s KiB\n' "$update" "$update_peak"
printf 'vorlen-logs --version:         %.3f s (starting the program)\n' "$start"
printf 'ratio update / whole:          1/%.0f\n' "$(echo "$whole / $update" | bc -l)"
printf 'processor time, whole/update:  %s s / %s s\n' "$whole_cpu" "$update_cpu"
printf 'archive of one run after update: %s\n' "$same"
rm -rf "$work" "$out" "$one_run"
