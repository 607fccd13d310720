#!/usr/bin/env bash
# Checks the Windows installer that scripts/windows-dist.sh built, under Wine in a new
# Wine prefix of its own: a silent install with vorlen-logs on the PATH, what it put
# in place (files, Start-menu entry, "Apps & features" entry, PATH), the installed
# window shown on a virtual display (scripts/wine-window-check.sh), vorlen-logs
# --version from the install folder and through the PATH, then a silent uninstall,
# after which nothing that the installer put there is left.
#   scripts/windows-installer-check.sh [PICTURE]   (PICTURE: save the window there)
# The picture is drawn with Qt's FreeType font engine: under Wine the default one leaves
# the text of entries and bold labels undrawn. The check itself runs the window as
# installed, with no argument.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
picture=${1:+$(realpath -m "$1")}
bash scripts/install-deps.sh windows windows-package
setup=$(find build-windows/dist -maxdepth 1 -name 'vorlen-log-cleaner-*-windows-x64-setup.exe' | head -n 1)
[[ -n "$setup" ]] || {
  echo "No installer in build-windows/dist: make windows builds it" >&2
  exit 1
}
version=$(basename "$setup" | sed 's/^vorlen-log-cleaner-\(.*\)-windows-x64-setup.exe$/\1/')

export WINEPREFIX="$root/build-windows/wine-install-check" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH  # the installed programs find their DLLs beside them, or not at all
rm -rf "$WINEPREFIX"
wine wineboot -i >/dev/null 2>&1
wineserver -w

# shellcheck source=scripts/check-steps.sh
source scripts/check-steps.sh
windows_dir() { winepath -u "$(wine cmd /c echo "$1" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
registry() { wine reg query "$@" 2>/dev/null | tr -d '\r'; }
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\VorlenLogCleaner'

# What the prefix holds before, to compare with what the uninstaller leaves.
listing() { (cd "$WINEPREFIX/drive_c" && find . -path '*/Temp' -prune -o -print | LC_ALL=C sort); }
listing >"$WINEPREFIX/../before-install.txt"

# A PATH of the user's own, which the installer adds to and the uninstaller gives back.
user_path='C:\Tools\one;C:\Tools\two'
user_path_value() { registry 'HKCU\Environment' /v Path | sed -n 's/^ *Path *REG_[A-Z_]* *//p'; }
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$user_path" /f >/dev/null 2>&1
wineserver -w

wine "$setup" /S /PATH
wineserver -w
install_dir=$(windows_dir '%LOCALAPPDATA%')/Programs/Vorlen\ Log\ Cleaner
menu=$(windows_dir '%APPDATA%')/Microsoft/Windows/Start\ Menu/Programs
check "installed: the window" [ -f "$install_dir/vorlen-log-cleaner.exe" ]
check "installed: the command line in bin" [ -f "$install_dir/bin/vorlen-logs.exe" ]
check "installed: the windows platform plugin" [ -f "$install_dir/platforms/qwindows.dll" ]
check "installed: the licences" [ -f "$install_dir/licences/qt-LGPL-3.0.txt" ]
check "installed: the uninstaller" [ -f "$install_dir/uninstall.exe" ]
check "Start-menu entry" [ -f "$menu/Vorlen Log Cleaner.lnk" ]
apps=$(registry "$uninstall_key" || true)
check "Apps & features: the name" grep -q 'DisplayName.*Vorlen Log Cleaner' <<<"$apps"
check "Apps & features: the version" grep -q "DisplayVersion.*$version" <<<"$apps"
check "Apps & features: the silent uninstaller" grep -q 'QuietUninstallString.*uninstall.exe" /S' <<<"$apps"
path=$(user_path_value || true)
check "the PATH: the user's own, then the folder of vorlen-logs: $path" \
  [ "$path" = "$user_path;$(winepath -w "$install_dir")\bin" ]

# The command line, from the install folder and as a new console finds it on the PATH.
printed=$(wine "$install_dir/bin/vorlen-logs.exe" --version 2>&1 | tr -d '\r' || true)
check "vorlen-logs --version from the install folder: $printed" grep -q "$version" <<<"$printed"
printed=$(wine cmd /c vorlen-logs --version 2>&1 | tr -d '\r' || true)
check "vorlen-logs --version through the PATH: $printed" grep -q "$version" <<<"$printed"

# The installed window, with no WINEPATH: it runs on what the installer put beside it.
# Wine's session of the steps above, which had no display, ends first.
wineserver -w
if xvfb-run --auto-servernum --server-args="-screen 0 1280x900x24" \
  bash scripts/wine-window-check.sh "$install_dir/vorlen-log-cleaner.exe" 4 \
    ${picture:+"$picture" -platform windows:fontengine=freetype}; then
  check "the installed window starts and shows its tabs" true
else
  check "the installed window starts and shows its tabs" false
fi
wineserver -w

# The uninstaller copies itself elsewhere and runs from there: wait for every process.
wine "$install_dir/uninstall.exe" /S
wineserver -w
check "uninstalled: the install folder is gone" [ ! -e "$install_dir" ]
check "uninstalled: the Start-menu entry is gone" [ ! -e "$menu/Vorlen Log Cleaner.lnk" ]
check "uninstalled: the Apps & features entry is gone" bash -c "! wine reg query '$uninstall_key' >/dev/null 2>&1"
path=$(user_path_value || true)
check "uninstalled: the user's PATH as it was: $path" [ "$path" = "$user_path" ]
listing >"$WINEPREFIX/../after-uninstall.txt"
left=$(LC_ALL=C comm -13 "$WINEPREFIX/../before-install.txt" "$WINEPREFIX/../after-uninstall.txt")
check "uninstalled: no file or folder left that was not there before${left:+: $left}" [ -z "$left" ]

# A PATH too long for the installer to hold whole is left as it is, not cut.
long_path=$(printf 'C:\\Tools\\folder-%04d;' $(seq 1 60))
long_path=${long_path%;}
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$long_path" /f >/dev/null 2>&1
wineserver -w
wine "$setup" /S /PATH
wineserver -w
path=$(user_path_value || true)
check "a PATH of ${#long_path} characters left whole by the installer" [ "$path" = "$long_path" ]
check "... which installed the rest all the same" [ -f "$install_dir/vorlen-log-cleaner.exe" ]
wine "$install_dir/uninstall.exe" /S
wineserver -w
path=$(user_path_value || true)
check "... and the uninstaller" [ "$path" = "$long_path" ]

if ((failures > 0)); then
  echo "$failures installer check(s) failed under Wine" >&2
  exit 1
fi
echo "Windows installer: installs, runs and uninstalls silently under Wine"
