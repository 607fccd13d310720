#!/usr/bin/env bash
# Makes the window's Windows icon, vorlen-log-cleaner.ico beside this script, from the
# window's SVG icon (ui/vorlen-log-cleaner.svg): one picture for each size Windows
# shows, 16 to 256 pixels. Run it again after the SVG changes, and commit the result.
# Needs rsvg-convert (librsvg2-bin) and icotool (icoutils).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
svg=$here/../../ui/vorlen-log-cleaner.svg
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
pictures=()
for size in 16 24 32 48 64 256; do
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$tmp/icon-$size.png"
  pictures+=("$tmp/icon-$size.png")
done
# The 256-pixel picture stays PNG inside the file, as Windows expects; the others are
# bitmaps, which every Windows version reads.
icotool -c -o "$here/vorlen-log-cleaner.ico" -r "$tmp/icon-256.png" "${pictures[@]:0:5}"
echo "Wrote $here/vorlen-log-cleaner.ico"
