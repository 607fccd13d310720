#!/usr/bin/env bash
# Opens the window under a virtual X server and saves a picture of each tab:
# docs/window.png (single file), docs/window-multi.png and docs/window-organise.png;
# then docs/preview.png: the preview of docs/sample/log_Anna.txt with "Keep color" and HTML,
# docs/scenes.png: its Scenes list with a scene chosen for a forum post,
# docs/running.png: the window during a long cleaning run, and docs/search.png: the Search
# tab with a hit of docs/sample selected. Last, docs/screens/: each tab as it opens on
# a 1280x900 and a 1280x720 screen, at scale factors 1 and 2 (SIZE-xSCALE-TAB.png, with
# SIZE-xSCALE-TAB-end.png for the bottom of a page that scrolls).
# Usage: scripts/screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build}
program=$build_dir/ui/vorlen-log-cleaner
picture=$root/docs/window.png
multi_picture=$root/docs/window-multi.png
organise_picture=$root/docs/window-organise.png
title="Vorlen Log Cleaner"

# Xvfb, ImageMagick's import and xdotool, when missing.
bash "$root/scripts/install-deps.sh" screenshots
[[ -x $program ]] || { echo "$program is not built: run make build" >&2; exit 1; }
# The picture programs are built only when asked for.
cmake --build "$build_dir" --target preview_picture scenes_picture running_picture search_picture \
  tabs_picture > /dev/null
mkdir -p "$(dirname "$picture")"

# Inside the virtual display: start the window, wait until it is mapped, take it;
# then switch to the next tab with Ctrl+Tab and take it, twice.
shoot() {
  QT_QPA_PLATFORM=xcb "$program" &
  window_pid=$!
  trap 'kill "$window_pid" 2>/dev/null || true' EXIT
  # import finds the window by its title once it is mapped; the pause lets the first
  # paint finish before the picture is taken.
  for _ in $(seq 50); do
    sleep 0.3
    if import -window "$title" "$picture" 2>/dev/null; then
      sleep 1
      import -window "$title" "$picture"
      local window
      window=$(xdotool search --name "^$title\$" | head -n 1)
      xdotool windowfocus --sync "$window"
      for next in "$multi_picture" "$organise_picture"; do
        xdotool key --clearmodifiers ctrl+Tab
        sleep 1
        import -window "$title" "$next"
      done
      return 0
    fi
  done
  echo "The window did not appear" >&2
  return 1
}

preview_picture=$root/docs/preview.png
scenes_picture=$root/docs/scenes.png
running_picture=$root/docs/running.png
search_picture=$root/docs/search.png
if [[ ${SCREENSHOT_INSIDE_XVFB:-} == 1 ]]; then
  shoot
  QT_QPA_PLATFORM=xcb "$build_dir/tests/ui/preview_picture" "$root/docs/sample/log_Anna.txt" \
    "$preview_picture"
  QT_QPA_PLATFORM=xcb "$build_dir/tests/ui/scenes_picture" "$root/docs/sample/log_Anna.txt" \
    "$scenes_picture"
  QT_QPA_PLATFORM=xcb "$build_dir/tests/ui/running_picture" "$running_picture"
  QT_QPA_PLATFORM=xcb "$build_dir/tests/ui/search_picture" "$root/docs/sample" forest \
    "$search_picture"
  exit
fi
# Each tab on screens of two sizes at two scale factors: the offscreen platform's screen
# is as large as its configuration file says.
screens=$root/tests/ui/screens
mkdir -p "$root/docs/screens"
rm -f "$root"/docs/screens/*.png
for screen in laptop_1280x900 wide_1280x720; do
  for scale in 1 2; do
    QT_QPA_PLATFORM=offscreen:configfile=$screens/$screen.json QT_SCALE_FACTOR=$scale \
      "$build_dir/tests/ui/tabs_picture" "$root/docs/sample" \
      "$root/docs/screens/${screen#*_}-x$scale"
  done
done
SCREENSHOT_INSIDE_XVFB=1 xvfb-run --auto-servernum --server-args="-screen 0 1280x900x24" \
  "$0" "$build_dir"
echo "Saved $picture, $multi_picture, $organise_picture, $preview_picture, $scenes_picture," \
  "$running_picture, $search_picture and the pictures of docs/screens"
