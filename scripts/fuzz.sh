#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for a given time.
#   scripts/fuzz.sh [SECONDS_EACH]   (default 60)
# New inputs go to fuzz-out/<harness>/; the seeds in fuzz/corpus/<harness>/ stay as they are.
# Exits non-zero when a harness finds a crash (its input is saved in fuzz-out/).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/install-deps.sh fuzz
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "$(nproc)"

status=0
for harness in build-fuzz/fuzz/fuzz_*; do
  [[ -x "$harness" ]] || continue
  name=$(basename "$harness")
  out="fuzz-out/$name"
  mkdir -p "$out"
  seeds=()
  [[ -d "fuzz/corpus/$name" ]] && seeds=("fuzz/corpus/$name")
  echo "== $name: ${seconds}s"
  if ! "$harness" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$out/" "$out" "${seeds[@]}" > "$out.log" 2>&1; then
    echo "!! $name failed; see $out.log"
    status=1
  fi
  grep -E '^(#[0-9]+.*(DONE|pulse)|stat::number_of_executed_units|stat::peak_rss_mb)' "$out.log" | tail -n 3
  grep -E 'cov: [0-9]+' -o "$out.log" | tail -n 1 || true
done
exit $status
