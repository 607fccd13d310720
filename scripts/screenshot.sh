#!/usr/bin/env bash
# Opens the window under a virtual X server and saves its picture to docs/window.png.
# Usage: scripts/screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build}
program=$build_dir/ui/vorlen-log-cleaner
picture=$root/docs/window.png

for tool in xvfb-run import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done
[[ -x $program ]] || { echo "$program is not built: run make build" >&2; exit 1; }
mkdir -p "$(dirname "$picture")"

# Inside the virtual display: start the window, wait until it is mapped, take it.
shoot() {
  local program=$1 picture=$2
  QT_QPA_PLATFORM=xcb "$program" &
  window_pid=$!
  trap 'kill "$window_pid" 2>/dev/null || true' EXIT
  # import finds the window by its title once it is mapped; the pause lets the first
  # paint finish before the picture is taken.
  for _ in $(seq 50); do
    sleep 0.3
    import -window "Vorlen Log Cleaner" "$picture" 2>/dev/null && sleep 1 &&
      import -window "Vorlen Log Cleaner" "$picture" && return 0
  done
  echo "The window did not appear" >&2
  return 1
}

if [[ ${SCREENSHOT_INSIDE_XVFB:-} == 1 ]]; then
  shoot "$program" "$picture"
  exit
fi
SCREENSHOT_INSIDE_XVFB=1 xvfb-run --auto-servernum --server-args="-screen 0 1280x900x24" \
  "$0" "$build_dir"
echo "Saved $picture"
