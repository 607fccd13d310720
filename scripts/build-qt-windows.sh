#!/usr/bin/env bash
# Cross-builds Qt for 64-bit Windows (Core, Gui, Widgets, Test; the windows and offscreen
# platform plugins, the windowsvista style) from Debian's own qt6-base source, of the
# same version as the host's Qt, whose tools (moc, rcc, uic) the build uses. The source
# is fetched through a private apt sources list: the machine's apt sources stay as they
# are. The result goes to a cache folder named by a hash of this script and the source
# version, and is reused while both stay the same.
#   scripts/build-qt-windows.sh            builds when needed; prints the folder last
# Variables: VORLEN_QT_WINDOWS (the folder, instead of ~/.cache/vorlen/qt-windows-HASH),
# VORLEN_QT_JOBS (parallel jobs, at most the number of cores), VORLEN_DEBIAN_MIRROR (a
# Debian mirror, instead of those that the machine's apt sources name for bookworm).
# Everything but the folder's name goes to standard error.
set -euo pipefail
exec 3>&2  # what the steps say, past the build's log
script="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"

version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [[ -z "$version" ]]; then
  echo "build-qt-windows: the host's Qt (qt6-base-dev) is not installed:" \
    "scripts/install-deps.sh windows installs it" >&2
  exit 1
fi
hash=$( (
  cat "$script"
  echo "$version"
) | sha256sum | cut -c1-12)
prefix=${VORLEN_QT_WINDOWS:-${XDG_CACHE_HOME:-$HOME/.cache}/vorlen/qt-windows-$hash}
if [[ -f "$prefix/.vorlen-qt-complete" ]]; then
  echo "$prefix"
  exit 0
fi

cores=$(nproc)
jobs=${VORLEN_QT_JOBS:-$cores}
((jobs > cores)) && jobs=$cores
# Where the machine's packages come from: bookworm, its updates and its security fixes.
if [[ -n "${VORLEN_DEBIAN_MIRROR:-}" ]]; then
  origins="$VORLEN_DEBIAN_MIRROR bookworm"$'\n'"$VORLEN_DEBIAN_MIRROR bookworm-updates"
else
  origins=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 2>/dev/null |
    awk '$2 ~ /^bookworm(-updates|-security)?$/' | sort -u)
fi
if [[ -z "$origins" ]]; then
  echo "build-qt-windows: the machine's apt sources name no Debian 12 (bookworm) mirror:" \
    "give one as VORLEN_DEBIAN_MIRROR" >&2
  exit 1
fi
work="$prefix.work"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/parts" "$work/apt/cache/archives/partial"
log="$work/build.log"
echo "Building Qt $version for Windows into $prefix ($jobs jobs; log: $log)" >&2
start=$SECONDS

# The source package, through a sources list of its own with its own package lists.
while read -r uri release; do
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $release main"
done <<<"$origins" >"$work/apt/sources.list"
apt_private=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/parts"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=$(id -un)"
  -o "Debug::NoLocking=1")
apt-get "${apt_private[@]}" -qq update >>"$log" 2>&1 || {
  tail -n 20 "$log" >&2
  exit 1
}
(cd "$work" && apt-get "${apt_private[@]}" -qq source "qt6-base=$version") >>"$log" 2>&1 || {
  tail -n 20 "$log" >&2
  exit 1
}
src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
echo "Source: $(basename "$src") ($((SECONDS - start)) s)" >&2

cat >"$work/toolchain.cmake" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

# Widgets and Qt Test only: no OpenGL, D-Bus, ICU or networking. The wintab headers are
# not in Debian's source, hence no tablet events; Direct2D stays on, as the DirectWrite
# font database needs it.
mkdir -p "$work/build"
(
  cd "$work/build"
  "$src/configure" -prefix "$prefix" -xplatform win32-g++ -no-guess-compiler -qt-host-path /usr \
    -release -shared -nomake examples -nomake tests -no-opengl -no-dbus -no-pkg-config -no-icu \
    -qt-zlib -qt-pcre -qt-harfbuzz -qt-libpng -qt-libjpeg -qt-freetype -qt-doubleconversion \
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent \
    -no-feature-xml -no-feature-tabletevent \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  echo "Configured ($((SECONDS - start)) s)" >&3
  cmake --build . --parallel "$jobs"
  cmake --install .
) >>"$log" 2>&1 || {
  tail -n 40 "$log" >&2
  echo "build-qt-windows: the build failed; the whole log is $log" >&2
  exit 1
}
for piece in bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6Test.dll \
  plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll \
  plugins/styles/qwindowsvistastyle.dll; do
  if [[ ! -f "$prefix/$piece" ]]; then
    echo "build-qt-windows: $piece was not built; the whole log is $log" >&2
    exit 1
  fi
done
# Where the source came from, for the licence notes shipped with the program.
echo "qt6-base $version" >"$prefix/SOURCE"
cp -r "$src/LICENSES" "$prefix/LICENSES"
cp "$src/debian/copyright" "$prefix/LICENSES/debian-copyright"
touch "$prefix/.vorlen-qt-complete"
rm -rf "$work"
echo "Qt for Windows built in $((SECONDS - start)) s" >&2
echo "$prefix"
