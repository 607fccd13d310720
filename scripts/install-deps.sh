#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, and nothing when all are there.
set -euo pipefail

packages=(cmake make g++ ccache pkg-config python3 qt6-base-dev libgl-dev libicu-dev libgtest-dev
          libgmock-dev libcli11-dev libbenchmark-dev clang-14 libclang-rt-14-dev xvfb xauth time bc
          unicode-data libqt6svg6 imagemagick clang-format fonts-dejavu-core xdotool help2man
          man-db groff-base bash-completion dpkg-dev file lintian
          g++-mingw-w64-x86-64-posix googletest wine wine64)

missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "Missing packages (${missing[*]}) and neither root nor sudo to install them." >&2
  exit 1
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
