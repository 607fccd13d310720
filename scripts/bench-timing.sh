# Timing helpers shared by the benchmark scripts; source it.
# Set before_each to a function name to run it before every timed run.
# They need bc and GNU time, installed here when missing.
bash scripts/install-deps.sh bench

# The best wall time in seconds of three runs of a command.
best_of_three() {
  local best="" took
  for _ in 1 2 3; do
    took=$(time_once "$@")
    if [[ -z "$best" ]] || (( $(echo "$took < $best" | bc -l) )); then best=$took; fi
  done
  echo "$best"
}

# The peak resident memory of one run of a command, in KiB.
peak_kib() {
  if [[ -n "${before_each:-}" ]]; then "$before_each"; fi
  /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1
}

# The wall time in seconds of one run of a command.
time_once() {
  local start end
  if [[ -n "${before_each:-}" ]]; then "$before_each"; fi
  start=$(date +%s.%N)
  "$@" > /dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

# The best wall times of two commands, each given as the name of a function, run three
# times in turn (A B A B A B) so that a slower moment of the machine falls on both
# sides of a ratio: prints "BEST_A BEST_B".
best_of_three_each() {
  local best_a="" best_b="" took
  for _ in 1 2 3; do
    took=$(time_once "$1")
    if [[ -z "$best_a" ]] || (( $(echo "$took < $best_a" | bc -l) )); then best_a=$took; fi
    took=$(time_once "$2")
    if [[ -z "$best_b" ]] || (( $(echo "$took < $best_b" | bc -l) )); then best_b=$took; fi
  done
  echo "$best_a $best_b"
}
