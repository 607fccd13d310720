#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over every source file of the core, the command line and
# the window, while building them with the tidy preset; any finding fails. The tests
# are left out: clang-tidy is not cached, and they would double the time of the step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh tidy
cmake --preset tidy > /dev/null
cmake --build --preset tidy -j "${JOBS:-$(nproc)}"
