# Timing helpers shared by the benchmark scripts; source it.
# Set before_each to a function name to run it before every timed run.
# They need bc and GNU time, installed here when missing.
bash scripts/install-deps.sh bench

# The best wall time in seconds of three runs of a command.
best_of_three() {
  local best="" start end took
  for _ in 1 2 3; do
    if [[ -n "${before_each:-}" ]]; then "$before_each"; fi
    start=$(date +%s.%N)
    "$@" > /dev/null
    end=$(date +%s.%N)
    took=$(echo "$end - $start" | bc -l)
    if [[ -z "$best" ]] || (( $(echo "$took < $best" | bc -l) )); then best=$took; fi
  done
  echo "$best"
}

# The peak resident memory of one run of a command, in KiB.
peak_kib() {
  if [[ -n "${before_each:-}" ]]; then "$before_each"; fi
  /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1
}
