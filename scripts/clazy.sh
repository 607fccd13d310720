#!/usr/bin/env bash
# Runs clazy's Qt checks (level 1) over every source file of the window, one file a
# process on JOBS cores (default: all), with the compile commands of the tidy preset's
# build (one command per file, no unity batches); any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh clazy
cmake --preset tidy > /dev/null
report=$(mktemp)
trap 'rm -f "$report"' EXIT
ls ui/*.cpp | xargs -P "${JOBS:-$(nproc)}" -n 1 clazy-standalone -checks=level1 -p build-tidy \
  > "$report" 2>&1 || { cat "$report"; exit 1; }
if grep -q 'warning:\|error:' "$report"; then
  grep -A3 'warning:\|error:' "$report"
  echo "clazy: the findings above are to be mended" >&2
  exit 1
fi
echo "clazy: no finding in ui/"
