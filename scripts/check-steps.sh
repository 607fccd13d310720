#!/usr/bin/env bash
# Sourced by the shell checks (windows-check.sh, windows-installer-check.sh):
#   check DESCRIPTION CONDITION...
# runs the condition, prints "ok   DESCRIPTION" or "FAIL DESCRIPTION", and counts the
# failures in $failures, which the caller reports at its end.
set -euo pipefail
failures=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok   $what"
  else
    echo "FAIL $what" >&2
    failures=$((failures + 1))
  fi
}
