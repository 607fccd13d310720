#!/usr/bin/env bash
# Checks a built package: it unpacks into a scratch folder, the unpacked
# vorlen-logs runs and tells the package's version, it holds the window, the
# desktop entry, the icon, the manual pages and the completion, it depends on
# Qt 6, and lintian finds no error in it (warnings are listed, not fatal).
#   scripts/check-package.sh build-release/package/vorlen-log-cleaner_0.1.0_amd64.deb
set -euo pipefail
deb=${1:?usage: scripts/check-package.sh PACKAGE.deb}
bash "$(dirname "$0")/install-deps.sh" package

fail() { echo "check-package: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"

version=$(dpkg-deb -f "$deb" Version)
said=$("$scratch/usr/bin/vorlen-logs" --version) || fail "the unpacked vorlen-logs does not run"
[[ $said == "vorlen-logs $version" ]] || fail "vorlen-logs --version says '$said', the package is $version"

for file in usr/bin/vorlen-log-cleaner \
            usr/share/applications/vorlen-log-cleaner.desktop \
            usr/share/icons/hicolor/scalable/apps/vorlen-log-cleaner.svg \
            usr/share/man/man1/vorlen-logs.1.gz \
            usr/share/man/man1/vorlen-log-cleaner.1.gz \
            usr/share/bash-completion/completions/vorlen-logs \
            usr/share/doc/vorlen-log-cleaner/copyright; do
  [[ -f $scratch/$file ]] || fail "$file is missing from the package"
done

depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* ]] || fail "no dependency on Qt 6 Widgets: '$depends'"

lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"
echo "check-package: $deb is sound (Depends: $depends)"
