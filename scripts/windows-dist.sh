#!/usr/bin/env bash
# Builds what a Windows player downloads, into build-windows/dist/: the folder
# vorlen-log-cleaner-VERSION-windows-x64 (the window, the command line in bin\, the Qt
# and MinGW runtime DLLs they need, stripped, Qt's plugins and the licence texts), its
# portable zip, and the installer made from it with NSIS,
# vorlen-log-cleaner-VERSION-windows-x64-setup.exe.
#   scripts/windows-dist.sh [CMAKE_FLAGS...]      (make windows)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh windows windows-package

qt=$(bash scripts/build-qt-windows.sh)
cmake --preset windows -DVORLEN_BUILD_UI=ON -DVORLEN_QT_WINDOWS="$qt" "$@" >/dev/null
cmake --build build-windows -j "${JOBS:-$(nproc)}" --target vorlen-logs vorlen-log-cleaner

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
name=vorlen-log-cleaner-$version-windows-x64
dist=$root/build-windows/dist
folder=$dist/$name
rm -rf "$dist"
mkdir -p "$folder/bin" "$folder/platforms" "$folder/styles" "$folder/licences"

cp build-windows/ui/vorlen-log-cleaner.exe "$folder/"
cp build-windows/cli/vorlen-logs.exe "$folder/bin/"
# The windows platform and the style that draws the window as Windows draws its own.
cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"

# Every DLL that a program or plugin of the folder imports, and those that they import,
# from Qt's and MinGW-w64's folders; the others are Windows' own.
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
threads=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
pending=("$folder/vorlen-log-cleaner.exe" "$folder/platforms/qwindows.dll"
  "$folder/styles/qwindowsvistastyle.dll")
while ((${#pending[@]} > 0)); do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  for dll in $(imports "$file"); do
    [[ -f "$folder/$dll" ]] && continue
    for from in "$qt/bin" "$runtime" "$threads"; do
      if [[ -f "$from/$dll" ]]; then
        cp "$from/$dll" "$folder/"
        pending+=("$folder/$dll")
        break
      fi
    done
  done
done
if imports "$folder/bin/vorlen-logs.exe" | grep -qiv -e '^kernel32.dll$' -e '^msvcrt.dll$' \
  -e '^ntdll.dll$' -e '^shell32.dll$' -e '^advapi32.dll$' -e '^user32.dll$'; then
  echo "windows-dist: vorlen-logs.exe needs a DLL beside it:" $(imports "$folder/bin/vorlen-logs.exe") >&2
  exit 1
fi
find "$folder" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded

# The licences: the program's (MIT), Qt's (LGPL 3, which builds on the GPL 3) with
# where its source comes from, and the MinGW-w64 runtime's (GCC's runtime exception,
# winpthreads).
licences=$folder/licences
cp LICENSE "$licences/vorlen-log-cleaner.txt"
cp "$qt/LICENSES/LGPL-3.0-only.txt" "$licences/qt-LGPL-3.0.txt"
cp "$qt/LICENSES/GPL-3.0-only.txt" "$licences/qt-GPL-3.0.txt"
cp "$qt/LICENSES/debian-copyright" "$licences/qt-copyright.txt"
read -r _ qt_version <"$qt/SOURCE"  # Debian's version: 6.4.2+dfsg-10
cat >"$licences/qt-source.txt" <<EOF
The Qt DLLs and plugins in this folder (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll,
platforms\qwindows.dll, styles\qwindowsvistastyle.dll) are Qt ${qt_version%%+*}, used under
the GNU Lesser General Public License version 3 (qt-LGPL-3.0.txt, which builds on
qt-GPL-3.0.txt). The copyright of Qt and of the libraries it bundles is in
qt-copyright.txt.

They were built from Debian's source package qt6-base, version $qt_version, with
Debian's patches and no change of ours: any Debian 12 (bookworm) mirror serves it
("apt-get source qt6-base=$qt_version"). The source of Vorlen Log Cleaner holds the
recipe of the build (scripts/build-qt-windows.sh). You may put other builds of Qt
${qt_version%%+*} in place of these DLLs.
EOF
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licences/mingw-runtime-gcc.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$licences/mingw-runtime-winpthreads.txt"
cat >"$licences/mingw-runtime.txt" <<'EOF'
libstdc++-6.dll and libgcc_s_seh-1.dll are GCC's runtime libraries, under the GNU
General Public License version 3 with the GCC Runtime Library Exception
(mingw-runtime-gcc.txt). libwinpthread-1.dll is MinGW-w64's winpthreads library, under
the licence given in mingw-runtime-winpthreads.txt. They come from Debian 12's
MinGW-w64 packages.
EOF
for text in "$licences"/*.txt; do sed -i 's/\r*$/\r/' "$text"; done  # Notepad's line ends

# The portable zip.
(cd "$dist" && zip -qr9 "$name.zip" "$name")

# The installer. Its uninstaller removes the files and folders listed here, deepest first.
files=$dist/uninstall-files.nsh
{
  (cd "$folder" && find . -type f | sort) | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
  (cd "$folder" && find . -mindepth 1 -type d | sort -r) | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
} >"$files"
cp packaging/windows/vorlen-log-cleaner.ico "$dist/"
makensis -V2 -DVERSION="$version" -DDIST="$folder" -DICON="$dist/vorlen-log-cleaner.ico" \
  -DFILES="$files" -DOUTFILE="$dist/$name-setup.exe" packaging/windows/installer.nsi
echo "Built $dist/$name-setup.exe, $dist/$name.zip and the folder $folder"
