#!/usr/bin/env bash
# Cross-builds the core, the command line, the window and their tests for Windows (the
# `windows` preset, MinGW-w64, and Qt for Windows from scripts/build-qt-windows.sh) and
# runs them under Wine: the test programs, the window's tests on Qt's offscreen
# platform, then the command line on logs with CR LF line ends and non-ASCII names,
# standard input and output, an HTML page and the organiser's update. Plain shell checks.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# MinGW-w64, GoogleTest's sources, Wine, the Unicode data and what Qt's build needs,
# when missing.
bash scripts/install-deps.sh windows

# Built once (a quarter of an hour on two cores), then taken from its cache folder.
qt=$(bash scripts/build-qt-windows.sh)
cmake --preset windows -DVORLEN_WERROR=ON -DVORLEN_BUILD_UI=ON -DVORLEN_QT_WINDOWS="$qt" >/dev/null
cmake --build build-windows -j "${JOBS:-$(nproc)}" --target vorlen-logs cleaning_tests batch_tests organise_tests platform_tests \
  search_tests scenes_tests follow_tests merge_tests vorlen-log-cleaner ui_tests

export WINEPREFIX="$root/build-windows/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -d "$WINEPREFIX" ]]; then
  echo "Preparing Wine (first start)..."
  wine wineboot -i >/dev/null 2>&1
fi

# The window's tests find Qt's DLLs and the MinGW runtime's through WINEPATH. Wine
# passes on no variable that begins with QT_, but takes WINEQT_X for QT_X: the offscreen
# platform, with Debian's DejaVu fonts, and Qt Test's output on standard error rather
# than the debugger's.
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
threads=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPATH="$qt/bin;$runtime;$threads"
export WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu
export WINEQT_FORCE_STDERR_LOGGING=1

# The test programs, without the tests that cannot hold on Windows (tests/CMakeLists.txt
# names them and says why; a window test that Wine cannot run skips itself, saying why).
ctest --test-dir build-windows --output-on-failure -j2

exe="$root/build-windows/cli/vorlen-logs.exe"
work="$root/build-windows/wine-cases"
rm -rf "$work" && mkdir -p "$work"
cd "$work"
# shellcheck source=scripts/check-steps.sh
source "$root/scripts/check-steps.sh"
run() { wine "$exe" "$@" 2>stderr.txt | tr -d '\r' >stdout.txt; }
same() { [[ "$(cat "$1")" == "$(cat "$2")" ]] && cmp -s "$1" "$2"; }
has() { grep -qF -- "$2" "$1"; }

ts="2023/01/15 12:34:56 "
crlf() { printf '%s\r\n' "$@"; }

# Clean: CR LF in, CR LF out; a name outside the BMP in the file name.
crlf "$ts(SAY) * You say: hello" "$ts(TELL) * Ann tells you: psst" >"log_𐐷_1.txt"
run clean "log_𐐷_1.txt" out.txt --replace-charname
crlf "𐐏 say: hello" >expected.txt  # 𐐷 capitalised
check "clean: CR LF kept, name 𐐷 read from the file name and capitalised" same out.txt expected.txt
check "clean: counts on the console" has stdout.txt "1 lines kept out of 2"

# Clean several files: a Cyrillic name, outputs into a folder.
mkdir -p in-many cleaned
crlf "$ts(SAY) * You say: привет" >"in-many/log_Ярослав_2.txt"
crlf "$ts(SAY) * You say: salut" >"in-many/log_Élise_3.txt"
run clean-files "in-many/log_Ярослав_2.txt" "in-many/log_Élise_3.txt" --output-dir cleaned \
  --replace-charname
crlf "Ярослав say: привет" >expected.txt
check "clean-files: Ярослав" same "cleaned/log_Ярослав_2.txt" expected.txt
crlf "Élise say: salut" >expected.txt
check "clean-files: Élise" same "cleaned/log_Élise_3.txt" expected.txt

# The same file through other spellings is refused, and the log stays as it was.
mkdir -p a
crlf "$ts(SAY) * You say: keep me" >a/log_bob_1.txt
cp a/log_bob_1.txt original.txt
for spelling in 'A\LOG_BOB_1.TXT' './a/../a/log_bob_1.txt' 'a/./log_bob_1.txt'; do
  if run clean a/log_bob_1.txt "$spelling"; then status=0; else status=$?; fi
  check "same file as '$spelling' refused" [ "$status" -ne 0 ]
  check "same file as '$spelling' named in the error" has stderr.txt "is the input file itself"
  check "log intact after '$spelling'" same a/log_bob_1.txt original.txt
done
short=$(wine cmd /c 'for %I in (a\log_bob_1.txt) do @echo %~sI' 2>/dev/null | tr -d '\r' || true)
if [[ -n "$short" && "$short" != *log_bob_1.txt ]]; then
  if run clean a/log_bob_1.txt "$short"; then status=0; else status=$?; fi
  check "same file as its 8.3 name '$short' refused" [ "$status" -ne 0 ]
else
  echo "skip 8.3 name: Wine gives none here"
fi

# Organise: CR LF lines appended unchanged; names in three scripts; new files only.
mkdir -p raw/sub sorted
crlf "no date here" "$ts(SAY) * bonjour" >"raw/log_Élise_1.txt"
crlf "$ts(SAY) * здравствуй" >"raw/sub/log_Ярослав_1.txt"
crlf "$ts(SAY) * 𐐷" >"raw/sub/log_𐐏_1.txt"
run organise raw sorted
crlf "$ts(SAY) * bonjour" >expected.txt
check "organise: Élise's day file, CR LF kept" same "sorted/élise/2023/01/log_élise_2023_01_15.log" expected.txt
crlf "no date here" >expected.txt
check "organise: undated line to the manual check" same "sorted/log_élise_manual_check.log" expected.txt
crlf "$ts(SAY) * здравствуй" >expected.txt
check "organise: Ярослав lower-cased" same "sorted/ярослав/2023/01/log_ярослав_2023_01_15.log" expected.txt
crlf "$ts(SAY) * 𐐷" >expected.txt
check "organise: 𐐏 (outside the BMP) lower-cased to 𐐷" same "sorted/𐐷/2023/01/log_𐐷_2023_01_15.log" expected.txt

# Exclusive creation: a second run into the same folder never touches the first run's files;
# it is refused unless it asks for the parallel copy.
cp "sorted/élise/2023/01/log_élise_2023_01_15.log" before.txt
if run organise raw sorted; then status=0; else status=$?; fi
check "organise again without --again: refused" has stderr.txt "--again files every line again"
run organise --again raw sorted
check "organise again: earlier day file unchanged" same "sorted/élise/2023/01/log_élise_2023_01_15.log" before.txt
check "organise again: a free name beside it" [ -f "sorted/élise/2023/01/log_élise_2023_01_15_1.log" ]

# A failed run leaves an earlier output as it was; a run that succeeds replaces it.
# (replace_file itself, MoveFileExW, is proven by platform_tests above.)
printf 'earlier output\r\n' >kept.txt
cp kept.txt kept-before.txt
if run clean missing-input.txt kept.txt; then status=0; else status=$?; fi
check "failed clean: error reported" [ "$status" -ne 0 ]
check "failed clean: output left as it was" same kept.txt kept-before.txt
run clean a/log_bob_1.txt kept.txt --name bob
crlf "keep me" | sed 's/^/You say: /' >expected.txt
check "clean: output replaced on success" same kept.txt expected.txt
check "no partial files left" [ -z "$(find . -name '*.vorlen-partial-*')" ]

# Standard output and input carry the bytes as written: each line end CR LF once, with
# no text-mode translation doubling the CR; the counts go to standard error.
crlf "$ts(SAY) * Élise says: [b]bold" "$ts(TELL) * Ann tells you: psst" \
  "$ts(SAY) * You say: <hi> & bye" >"log_Élise_7.txt"
wine "$exe" clean "log_Élise_7.txt" - --format bbcode 2>stderr.txt >stdout.raw
zwsp=$'\xe2\x80\x8b'  # keeps "[b]" from being read as a tag
crlf "Élise says: [${zwsp}b]bold" "You say: <hi> & bye" >expected.txt
check "clean to standard output: BBCode with CR LF line ends" same stdout.raw expected.txt
check "clean to standard output: counts on standard error" has stderr.txt "2 lines kept out of 3"
wine "$exe" clean - from-stdin.txt <"log_Élise_7.txt" 2>stderr.txt | tr -d '\r' >stdout.txt
crlf "Élise says: [b]bold" "You say: <hi> & bye" >expected.txt
check "clean from standard input: CR LF lines" same from-stdin.txt expected.txt
check "clean from standard input: counts on the console" has stdout.txt "2 lines kept out of 3"

# An HTML page: the file name as its title, the name from it, the text escaped.
run clean "log_Élise_7.txt" page.html --format html --replace-charname
check "HTML page: a whole page" [ "$(head -c 15 page.html)" = "<!DOCTYPE html>" ]
check "HTML page: ends the page" has page.html "</html>"
check "HTML page: non-ASCII file name as title" has page.html "<title>log_Élise_7.txt</title>"
check "HTML page: name replaced, text escaped" has page.html "<p>Élise say: &lt;hi&gt; &amp; bye</p>"

# Organise, then lines appended to a CR LF log and organise --update: only the new
# lines are filed, into the same day files, and the record names the log by "/".
mkdir -p raw2/sub sorted2
crlf "2023/01/15 10:00:00 (SAY) * один" >"raw2/sub/log_Ярослав_1.txt"
run organise raw2 sorted2
crlf "2023/01/15 11:00:00 (SAY) * два" "2023/01/16 09:00:00 (SAY) * три" \
  >>"raw2/sub/log_Ярослав_1.txt"
run organise --update raw2 sorted2
day="sorted2/ярослав/2023/01/log_ярослав_2023_01"
crlf "2023/01/15 10:00:00 (SAY) * один" "2023/01/15 11:00:00 (SAY) * два" >expected.txt
check "organise --update: new line appended to the day file, CR LF kept" same "${day}_15.log" expected.txt
crlf "2023/01/16 09:00:00 (SAY) * три" >expected.txt
check "organise --update: a new day file" same "${day}_16.log" expected.txt
check "organise --update: nothing filed twice beside" [ -z "$(find sorted2 -name '*_1.log')" ]
check "organise --update: new lines counted" has stdout.txt "ярослав: 2 lines into 2 day files"
check "organise --update: the record names the log by /" \
  has sorted2/.vorlen-organised $'input\tsub/log_Ярослав_1.txt\t'
cp "${day}_15.log" before.txt
run organise --update raw2 sorted2
check "organise --update again: nothing new, nothing written" same "${day}_15.log" before.txt
check "organise --update again: no new lines" has stdout.txt "Organised 1 file, 0 lines."

if ((failures > 0)); then
  echo "$failures command-line case(s) failed under Wine" >&2
  exit 1
fi
echo "Windows build: tests and command-line cases pass under Wine"
