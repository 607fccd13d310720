#!/usr/bin/env bash
# Fails when a tracked C++ file is not laid out as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh format
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
