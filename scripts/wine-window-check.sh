#!/usr/bin/env bash
# Starts the window for Windows under Wine on the X display already running (Xvfb) and
# checks that it shows a top-level window titled "Vorlen Log Cleaner" with the tabs
# expected: Ctrl+Tab goes round them, back to the first one after that many presses.
# Then it saves a picture of the first tab when asked, and closes the window.
#   scripts/wine-window-check.sh EXE TABS [PICTURE [ARGUMENTS...]]
# ARGUMENTS go to the program. WINEPREFIX, and WINEPATH if the DLLs are not beside EXE,
# come from the caller.
set -euo pipefail
exe=$1
tabs=$2
picture=${3:-}
arguments=("${@:4}")
title="Vorlen Log Cleaner"
[[ -n "${DISPLAY:-}" ]] || {
  echo "wine-window-check: no X display (run it under xvfb-run)" >&2
  exit 1
}
tmp=$(mktemp -d)
wine "$exe" "${arguments[@]}" >"$tmp/output.txt" 2>&1 &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# The first start in a new Wine prefix takes a while.
window=
for _ in $(seq 120); do
  sleep 0.5
  window=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1 || true)
  [[ -n "$window" ]] && break
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "wine-window-check: $exe ended before it showed its window:" >&2
    cat "$tmp/output.txt" >&2
    exit 1
  fi
done
if [[ -z "$window" ]]; then
  echo "wine-window-check: no window titled \"$title\" within a minute" >&2
  cat "$tmp/output.txt" >&2
  exit 1
fi
echo "ok   a window titled \"$title\""

# No tooltip in the pictures: the pointer away from the window.
xdotool mousemove 0 0
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 2
shoot() { import -window "$window" "$1"; }
# Pictures of the same tab differ in a few pixels at most (a text cursor blinks).
same_picture() {
  local differing
  differing=$(compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 || true)
  [[ "$differing" =~ ^[0-9]+$ ]] && ((differing < 200))
}
shoot "$tmp/tab-0.png"
for ((press = 1; press <= tabs; press++)); do
  xdotool key --clearmodifiers ctrl+Tab
  sleep 1
  shoot "$tmp/tab-$press.png"
  if same_picture "$tmp/tab-0.png" "$tmp/tab-$press.png"; then
    break
  fi
done
if ((press > tabs)); then
  echo "wine-window-check: Ctrl+Tab did not come back to the first tab in $tabs presses" >&2
  exit 1
elif ((press < tabs)); then
  echo "wine-window-check: Ctrl+Tab came back to the first tab after $press presses," \
    "not $tabs" >&2
  exit 1
fi
for ((other = 1; other < tabs; other++)); do
  for ((before = 0; before < other; before++)); do
    if same_picture "$tmp/tab-$before.png" "$tmp/tab-$other.png"; then
      echo "wine-window-check: tabs $before and $other look the same" >&2
      exit 1
    fi
  done
done
echo "ok   $tabs tabs, each its own"
if [[ -n "$picture" ]]; then
  cp "$tmp/tab-0.png" "$picture"
  echo "Saved $picture"
fi

# Alt+F4 closes the window as on Windows; the program then ends by itself.
xdotool key --clearmodifiers alt+F4
for _ in $(seq 40); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.25
done
if kill -0 "$pid" 2>/dev/null; then
  echo "wine-window-check: the window did not close on Alt+F4" >&2
  exit 1
fi
wait "$pid" || {
  echo "wine-window-check: the program ended with status $? after Alt+F4" >&2
  exit 1
}
echo "ok   closed by Alt+F4"
