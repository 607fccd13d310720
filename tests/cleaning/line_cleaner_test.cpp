/*
 * Runs single lines through LineCleaner and compares the exact bytes that come out. Each case
 * holds a set of flag bits, a character name, a line and its expected result; options_with turns
 * the bits and the name into options, and one parameterised test runs every case. The groups go
 * from ordinary messages through missing markers and broken bytes to lines without a header. A
 * last test bounds the length of the result under all settings of the flags.
 */
#include "cleaning/line_cleaner.h"

#include <gtest/gtest.h>

#include <string>

#include "support/expected_tables.h"
#include "support/log_lines.h"

namespace vorlen {
namespace {

using test::TS;

// Bit i sets the flag of row i of the flag buttons (test::expected_flags).
enum Flag : unsigned {
  // The bits must stay in the order of the table's rows, because options_with finds a flag by its
  // row number. This one leaves tags such as "@{FF00}" in the line.
  kColor = 1 << 0,
  // Keeps the "(SAY)" part; the " * " after it goes either way.
  kChannel = 1 << 1,
  // Keeps the ":en:" of a translated message, without its "{".
  kLangFlag = 1 << 2,
  // Keeps the text between the language flag and the "}@{" separator.
  kOriginal = 1 << 3,
  // Keeps the text after the separator and the one character that follows it.
  kTranslated = 1 << 4,
  // Keeps the first 20 characters of a line with a header, whatever the twentieth is.
  kTimestamp = 1 << 5,
  // Puts the character's name in place of a leading "You", "Vous" or "Du".
  kReplace = 1 << 6,
};

// Sets every flag in the table, on or off, so no default of CleaningOptions shows through. For
// example kTranslated | kReplace is 16 + 64 = 80, which sets rows 4 and 6 and clears the other
// five.
CleaningOptions options_with(unsigned flags, std::string name = "") {
  CleaningOptions options;
  for (std::size_t i = 0; i < test::expected_flags.size(); ++i) {
    options.*test::expected_flags[i].value = (flags >> i) & 1;
  }
  options.charname = std::move(name);
  return options;
}

// One line to clean and what must come out. The flags not named in a case are off, so without
// kOriginal and kTranslated both parts of a translated message are dropped.
struct CleanCase {
  const char* what;
  unsigned flags;
  // Matters only together with kReplace; "any" in cases without it must leave no trace in the
  // result.
  std::string name;
  std::string line;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter. It gives
// the case's name alone, as the lines may hold bytes that are not UTF-8.
void PrintTo(const CleanCase& c, std::ostream* os) {
  *os << c.what;
}

class LineCleanerCases : public testing::TestWithParam<CleanCase> {};

TEST_P(LineCleanerCases, CleansAsExpected) {
  const CleanCase& c = GetParam();
  // The cleaner is built anew for each case, so nothing carries over from one line to the next.
  EXPECT_EQ(LineCleaner(options_with(c.flags, c.name)).clean(c.line), c.expected);
}

// Worked examples of how a player's own lines come out.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, LineCleanerCases,
    testing::Values(CleanCase{"plain", kTranslated, "any", TS + "(SAY) * You say: hello\n",
                              "You say: hello\n"},
                    CleanCase{"two word name", kTranslated | kReplace, "bob smith",
                              TS + "(SAY) * You say: hello\n", "Bob Smith say: hello\n"},
                    CleanCase{"timestamp and channel", kTranslated | kTimestamp | kChannel, "any",
                              TS + "(SAY) * You say: hello\n", TS + "(SAY)You say: hello\n"},
                    CleanCase{"space before colon", kTranslated | kReplace, "bob",
                              TS + "(SAY) * Vous dites : bonjour\n", "Bob dites : bonjour\n"},
                    CleanCase{"no colon", kTranslated | kReplace, "bob",
                              TS + "(SAY) * You laugh.\n", "Bob laugh.\n"}));

// The channel tag, timestamp and marker for every setting of the two flags.
INSTANTIATE_TEST_SUITE_P(
    ChannelAndTimestamp, LineCleanerCases,
    testing::Values(
        CleanCase{"neither", 0, "", TS + "(SAY) * hello there\n", "hello there\n"},
        CleanCase{"timestamp", kTimestamp, "", TS + "(SAY) * hello there\n", TS + "hello there\n"},
        CleanCase{"channel", kChannel, "", TS + "(SAY) * hello there\n", "(SAY)hello there\n"},
        CleanCase{"both", kChannel | kTimestamp, "", TS + "(SAY) * hello there\n",
                  TS + "(SAY)hello there\n"}));

// A translated message P {:F:O}@{x T for every setting of the three flags.
const std::string translated = TS + "(SAY) * Hi {:en:hello}@{Wbonjour\n";
// In the sample, "Hi " is the text before the parts, ":en:" the flag, "hello" the original, "}@{W"
// the separator with its one extra character, and "bonjour" the translation. The text before the
// parts stays under all settings, so with no flag set "Hi " and the line end remain. In the last
// case the line has no line end, yet dropping the translated part leaves a result that ends in
// one.
INSTANTIATE_TEST_SUITE_P(
    TranslatedMessage, LineCleanerCases,
    testing::Values(CleanCase{"original and translated", kOriginal | kTranslated, "", translated,
                              "Hi hellobonjour\n"},
                    CleanCase{"original", kOriginal, "", translated, "Hi hello\n"},
                    CleanCase{"translated", kTranslated, "", translated, "Hi bonjour\n"},
                    CleanCase{"neither", 0, "", translated, "Hi \n"},
                    CleanCase{"flag, original and translated", kLangFlag | kOriginal | kTranslated,
                              "", translated, "Hi :en:hellobonjour\n"},
                    CleanCase{"flag and original", kLangFlag | kOriginal, "", translated,
                              "Hi :en:hello\n"},
                    CleanCase{"flag and translated", kLangFlag | kTranslated, "", translated,
                              "Hi :en:bonjour\n"},
                    CleanCase{"flag", kLangFlag, "", translated, "Hi :en:\n"},
                    CleanCase{"translated part added a line end", kOriginal, "",
                              TS + "(SAY) * {:en:hi}@{Wyo", "hi\n"}));

// Tags are removed in a single pass from left to right. Taking "@{0000}" out of "@{F@{0000}FFF}"
// leaves "@{FFFF}", which looks like a tag but is not examined again. In "@{@{0000}}" the first
// "@{" starts no tag, and the search must go on right after it to find the real one, leaving
// "@{}".
INSTANTIATE_TEST_SUITE_P(
    ColorTags, LineCleanerCases,
    testing::Values(CleanCase{"removed", 0, "", TS + "(SAY) * @{FF00}red@{0A9B} text\n",
                              "red text\n"},
                    CleanCase{"kept", kColor, "", TS + "(SAY) * @{FF00}red\n", "@{FF00}red\n"},
                    CleanCase{"lower-case digits are no tag", 0, "", TS + "(SAY) * @{ff00}red\n",
                              "@{ff00}red\n"},
                    CleanCase{"a tag formed by a removal stays", 0, "",
                              TS + "(SAY) * @{F@{0000}FFF}x\n", "@{FFFF}x\n"},
                    CleanCase{"failed start does not hide a later tag", 0, "",
                              TS + "(SAY) * @{@{0000}}\n", "@{}\n"}));

// A step whose marker is not found leaves the text alone: without ") * " the channel stays even
// with kChannel off, and without " * " no name is put in. A separator counts only after an opening
// "{:", so in "a}@{Wb {:en:c" it stays as text while the flag is still cut. "2023/01/15 12:34:56"
// and its line end are exactly 20 characters, so the timestamp cut takes the whole line. A result
// of white space alone becomes empty, without a line end.
INSTANTIATE_TEST_SUITE_P(
    MissingMarkers, LineCleanerCases,
    testing::Values(
        CleanCase{"no ') * ' keeps the channel text", kTimestamp, "", TS + "(SAY) hello\n",
                  TS + "(SAY) hello\n"},
        CleanCase{"no ' * ' with a name to replace", kTranslated | kReplace, "bob",
                  TS + "(SAY)You say: hi\n", "(SAY)You say: hi\n"},
        CleanCase{"separator without opening", 0, "", TS + "(SAY) * a}@{Wb\n", "a}@{Wb\n"},
        CleanCase{"separator only before opening", kTranslated, "", TS + "(SAY) * a}@{Wb {:en:c\n",
                  "a}@{Wb {c\n"},
        CleanCase{"short line with a timestamp", 0, "", "2023/01/15 12:34:56\n", ""},
        CleanCase{"empty line", 0, "", "", ""},
        CleanCase{"white space only is written as nothing", 0, "", TS + "(SAY) * \t \n", ""}));

// The name replaces the subject if one word stands between it and the colon, or, without a colon,
// if the line has just two words: "You laugh." changes, "You laugh loudly." does not. Each word of
// the name gets a title-case first letter and lower-case rest, so "ß" becomes "Ss" and a sigma at
// the end of a word takes its final form. With colours kept, the subject is looked for after the
// first "}" in the line, even where " * " is missing. The last two cases end right after "[",
// where looking further must not run past the end.
INSTANTIATE_TEST_SUITE_P(
    CharacterName, LineCleanerCases,
    testing::Values(CleanCase{"Du", kTranslated | kReplace, "bob", TS + "(SAY) * Du sagst: hallo\n",
                              "Bob sagst: hallo\n"},
                    CleanCase{"compared case-sensitively", kTranslated | kReplace, "bob",
                              TS + "(SAY) * YOU say: hi\n", "YOU say: hi\n"},
                    CleanCase{"lower-case you", kTranslated | kReplace, "bob",
                              TS + "(SAY) * you say: hi\n", "you say: hi\n"},
                    CleanCase{"more words before the verb", kTranslated | kReplace, "bob",
                              TS + "(SAY) * You all say: hi\n", "You all say: hi\n"},
                    CleanCase{"three words and no colon", kTranslated | kReplace, "bob",
                              TS + "(SAY) * You laugh loudly.\n", "You laugh loudly.\n"},
                    CleanCase{"bracketed prefix is skipped", kTranslated | kReplace, "bob",
                              TS + "(SAY) * [G]You say: hi\n", "[G]Bob say: hi\n"},
                    CleanCase{"white space before the colon", kTranslated | kReplace, "bob",
                              TS + "(SAY) * You say\u00A0\t: hi\n", "Bob say\u00A0\t: hi\n"},
                    CleanCase{"kept colour: the name starts after the first }",
                              kColor | kTranslated | kReplace, "bob",
                              TS + "(SAY) * @{FFFF}You say: hi\n", "@{FFFF}Bob say: hi\n"},
                    CleanCase{"kept colour: } anywhere in the line",
                              kColor | kTranslated | kReplace, "bob", TS + "(SAY)}You say: hi\n",
                              "(SAY)}Bob say: hi\n"},
                    CleanCase{"runs of spaces in the name survive", kTranslated | kReplace,
                              "bob  smith", TS + "(SAY) * You say: hi\n", "Bob  Smith say: hi\n"},
                    CleanCase{"full case mappings", kTranslated | kReplace, "ßen ǆemal ΟΔΟΣ",
                              TS + "(SAY) * You say: hi\n", "Ssen ǅemal Οδος say: hi\n"},
                    CleanCase{"lone [ at the end of the line", kTranslated | kReplace, "bob",
                              TS + "(SAY) * [", "["},
                    CleanCase{"[ with nothing two places on", kTranslated | kReplace, "bob",
                              TS + "(SAY) * [\n", "[\n"}));

// Positions count characters: astral characters and bytes that are not UTF-8
// count one each, and such bytes come out exactly as they went in.
INSTANTIATE_TEST_SUITE_P(
    Characters, LineCleanerCases,
    testing::Values(CleanCase{"emoji ending the timestamp", 0, "",
                              "2023/01/15 12:34:56\U0001F600(SAY) * hi\n", "hi\n"},
                    CleanCase{"accented letter ending the kept timestamp", kTimestamp, "",
                              "2023/01/15 12:34:56é(SAY) * hi\n", "2023/01/15 12:34:56éhi\n"},
                    CleanCase{"broken byte ending the timestamp", 0, "",
                              "2023/01/15 12:34:56\xFF(SAY) * hi\n", "hi\n"},
                    CleanCase{"broken bytes kept", 0, "", TS + "(SAY) * caf\xE9 \xC3(ok\xF0\x9F\n",
                              "caf\xE9 \xC3(ok\xF0\x9F\n"},
                    CleanCase{"broken bytes that meet after a cut stay two characters", kTimestamp,
                              "", "2023/01/15 12:34:56\xC3@{FFFF}\xA9(SAY) * hi\n",
                              "2023/01/15 12:34:56\xC3hi\n"},
                    CleanCase{"encoded surrogate is three broken bytes", kTimestamp, "",
                              "2023/01/15 12:34:56\xED\xA0\x80(SAY) * hi\n",
                              "2023/01/15 12:34:56\xEDhi\n"},
                    CleanCase{"non-ASCII language flag kept", kLangFlag | kTranslated, "",
                              TS + "(SAY) * {:éé:hi}@{ébonjour\n", ":éé:bonjour\n"},
                    CleanCase{"broken byte in the name", kTranslated | kReplace, "b\xFFo",
                              TS + "(SAY) * You say: hi\n", "B\xFFo say: hi\n"}));

// Lines never merge and a cut never repeats text.
INSTANTIATE_TEST_SUITE_P(
    Mended, LineCleanerCases,
    testing::Values(CleanCase{"smiley at the end keeps the line end", kTranslated, "",
                              TS + "(SAY) * bye {:-)\n", "bye {\n"},
                    CleanCase{"separator at the end keeps the line end", kOriginal | kTranslated,
                              "", TS + "(SAY) * {:en:hi}@{\n", "hi\n"},
                    CleanCase{"separator at the very end of the last line", kOriginal, "",
                              TS + "(SAY) * {:en:hi}@{", "hi\n"},
                    CleanCase{"marker right after the timestamp cuts nothing", kTimestamp, "",
                              "2023/01/15 12:34:56) * cd\n", "2023/01/15 12:34:56)cd\n"},
                    CleanCase{"separator inside the kept flag cuts nothing",
                              kLangFlag | kTranslated, "", TS + "(SAY) * x {:a}@{Zrest\n",
                              "x :arest\n"}));

// The later lines of a message that holds a line break have no header: they are
// message text, cut nowhere whether the header's parts are kept or not.
constexpr unsigned kHeaderParts = kChannel | kTimestamp | kTranslated;
// A header needs the full timestamp: "2023/01/15 12:34 (SAY) * x" has no seconds, so all of it is
// text, marker included. Colour tags and translations are still handled as in a first line, and
// white space at the start is dropped, U+00A0 included. The subject is left alone even after a
// kept colour tag, where a line with a header would have it replaced.
INSTANTIATE_TEST_SUITE_P(
    Continuations, LineCleanerCases,
    testing::Values(CleanCase{"rest line whole", kTranslated, "", "and this is the second part\n",
                              "and this is the second part\n"},
                    CleanCase{"rest line whole, header parts kept", kHeaderParts, "",
                              "and this is the second part\n", "and this is the second part\n"},
                    CleanCase{"text shorter than a timestamp", 0, "", "ok\n", "ok\n"},
                    CleanCase{"no line end", 0, "", "the last part", "the last part"},
                    CleanCase{"colour tag removed", kTranslated, "", "@{FF00}in colour@{FFFF}!\n",
                              "in colour!\n"},
                    CleanCase{"colour tag kept", kColor | kTranslated, "", "@{FF00}in colour\n",
                              "@{FF00}in colour\n"},
                    CleanCase{"translated part", kTranslated, "", "{:en:hello}@{Wbonjour\n",
                              "bonjour\n"},
                    CleanCase{"original part and flag", kLangFlag | kOriginal, "",
                              "{:en:hello}@{Wbonjour\n", ":en:hello\n"},
                    CleanCase{"leading white space", 0, "", " \t\u00A0 indented\n", "indented\n"},
                    CleanCase{"white space only", 0, "", "   \n", ""},
                    CleanCase{"marker is text", kTranslated, "", "a * b ) * c\n", "a * b ) * c\n"},
                    CleanCase{"subject is not replaced", kReplace | kTranslated, "bob",
                              "And You say: hi * there\n", "And You say: hi * there\n"},
                    CleanCase{"subject after a colour tag is not replaced", kColor | kReplace,
                              "bob", "@{FF00}You say: hi\n", "@{FF00}You say: hi\n"},
                    CleanCase{"a cut timestamp is text", kTranslated, "",
                              "2023/01/15 12:34 (SAY) * x\n", "2023/01/15 12:34 (SAY) * x\n"}));

// The result is never longer than the line, its line end and the name.
TEST(LineCleaner, ResultNeverLongerThanLineEndAndName) {
  const std::string name = "some name";
  // Seven flags give 2^7 = 128 settings, so every combination is tried.
  for (unsigned flags = 0; flags < 128; ++flags) {
    const LineCleaner cleaner(options_with(flags, name));
    for (const std::string& line : {translated, TS + "(SAY) * You say: {:en:x}@{", TS}) {
      // The 1 allows for a line end that the line lacked, as when the separator stands at the very
      // end, and name.size() for the name put in. The word it replaces is not subtracted, so the
      // bound is a little loose.
      EXPECT_LE(cleaner.clean(line).size(), line.size() + 1 + name.size()) << flags;
    }
  }
}

}  // namespace
}  // namespace vorlen
