/*
 * Checks the exact bytes that the text, BBCode, HTML and Markdown formatters write for cleaned log
 * lines. Most tests pass a line through format_line(), which makes a fresh formatter, calls
 * begin() and returns just what the line itself produced; whole_output() runs the full order of
 * begin(), lines and end() to check the page around them. Two tests put LineCleaner in front,
 * since the formatter has to read colour tags exactly when the cleaner was told to keep them. The
 * last test covers the names by which formats and themes are parsed.
 */
#include "cleaning/line_formatter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "cleaning/format_table.h"
#include "cleaning/line_cleaner.h"
#include "support/line_ends.h"
#include "support/log_lines.h"

namespace vorlen {
namespace {

using test::as_written;

// A format left out of this array is reached neither by the FormatCases loop nor by the test of
// frames and reuse.
constexpr std::array<OutputFormat, 4> all_formats = {OutputFormat::text, OutputFormat::bbcode,
                                                     OutputFormat::html, OutputFormat::markdown};

// U+200B, a zero-width space. BBCode output carries it after each "[" of the text, so that "[b]"
// looks the same to a reader but no longer forms a tag.
const std::string ZWSP = "\xE2\x80\x8B";
// U+FFFD, the replacement character, which HTML output holds in place of bytes and controls it
// cannot show.
const std::string FFFD = "\xEF\xBF\xBD";
using test::TS;

// What a formatter writes for one cleaned line (as the cleaner gives it, with its
// line end or without one), between begin() and end().
std::string format_line(OutputFormat format, bool colors, std::string_view cleaned) {
  auto formatter = make_line_formatter({format, colors, HtmlTheme::light});
  std::string page;
  // What begin() writes goes to a string that is then dropped, so the HTML head stays out of the
  // comparison.
  formatter->begin(page, "log.txt");
  std::string out;
  format_cleaned_line(*formatter, out, cleaned);
  return out;
}

// One cleaned line and what each format writes for it.
struct FormatCase {
  const char* what;
  std::string cleaned;
  // Whether the formatter reads colour tags; when false, "@{FF0F}" is ordinary text to it.
  bool colors;
  std::string text;
  std::string bbcode;
  std::string html;
  std::string markdown;

  // Pages keep LF on every system; the text formats write the platform's line end.
  std::string expected(OutputFormat format) const {
    switch (format) {
      case OutputFormat::bbcode:
        return as_written(bbcode);
      case OutputFormat::html:
        return html;
      case OutputFormat::markdown:
        return as_written(markdown);
      case OutputFormat::text:
        // Leaves the switch for the return below it, so the function ends in a return for every
        // value.
        break;
    }
    return as_written(text);
  }
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of a dump
// of its bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.what;
}

class FormatCases : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatCases, EveryFormatWritesTheLineAsExpected) {
  const FormatCase& c = GetParam();
  for (OutputFormat format : all_formats) {
    EXPECT_EQ(format_line(format, c.colors, c.cleaned), c.expected(format))
        << output_format_name(format);
  }
}

// The first three hex digits of a tag are red, green and blue, each doubled: "@{FF8F}" gives
// #FFFF88 and "@{0F0F}" gives #00FF00. The fourth digit does not show in the result. Text output
// keeps the tags, Markdown drops them, and BBCode and HTML open a colour only once text follows,
// closing it before the next colour or the line end. Two trailing spaces are Markdown's hard line
// break. A line of tags alone yields nothing at all outside text output, not even an empty
// paragraph.
INSTANTIATE_TEST_SUITE_P(
    Colours, FormatCases,
    testing::Values(
        FormatCase{"plain line", "You say: hello\n", true, "You say: hello\n", "You say: hello\n",
                   "<p>You say: hello</p>\n", "You say: hello  \n"},
        FormatCase{"speaker colour before the name, channel colour after the colon",
                   "@{FF8F}[A]Bjørn says: @{EEFF}hi\n", true, "@{FF8F}[A]Bjørn says: @{EEFF}hi\n",
                   "[color=#FFFF88][" + ZWSP + "A]Bjørn says: [/color][color=#EEEEFF]hi[/color]\n",
                   // On the light page, each colour as dark as reading it needs.
                   "<p><span style=\"color:#7A7A00\">[A]Bjørn says: </span>"
                   "<span style=\"color:#6161FF\">hi</span></p>\n",
                   "\\[A\\]Bjørn says: hi  \n"},
        FormatCase{"a colour runs to the line end; a colour without text opens nothing",
                   "a@{F00F}@{0F0F}b@{00FF}\n", true, "a@{F00F}@{0F0F}b@{00FF}\n",
                   "a[color=#00FF00]b[/color]\n",
                   "<p>a<span style=\"color:#008A00\">b</span></p>\n", "ab  \n"},
        FormatCase{"colours inside braces, closed before the next one", "{@{F00F}x}@{0F0F}y\n",
                   true, "{@{F00F}x}@{0F0F}y\n",
                   "{[color=#FF0000]x}[/color][color=#00FF00]y[/color]\n",
                   "<p>{<span style=\"color:#EE0000\">x}</span>"
                   "<span style=\"color:#008A00\">y</span></p>\n",
                   "{x}y  \n"},
        FormatCase{"a lower-case lookalike is text", "@{ff0f}x @{FfFF}\n", true,
                   "@{ff0f}x @{FfFF}\n", "@{ff0f}x @{FfFF}\n", "<p>@{ff0f}x @{FfFF}</p>\n",
                   "@{ff0f}x @{FfFF}  \n"},
        FormatCase{"colours off: a tag the cleaner left (formed by its removal) is text",
                   "@{FF0F}x\n", false, "@{FF0F}x\n", "@{FF0F}x\n", "<p>@{FF0F}x</p>\n",
                   "@{FF0F}x  \n"},
        FormatCase{"a line of colour tags alone has no text", "@{FFFF}@{000F}\n", true,
                   "@{FFFF}@{000F}\n", "", "", ""}));

// BBCode breaks up every "[" but leaves "]" alone, and Markdown puts a backslash before its markup
// characters wherever they stand, while "1." inside a line needs none. A colour tag must not
// shield what follows it: the "<" right after "@{F00F}" is still escaped.
INSTANTIATE_TEST_SUITE_P(
    Markup, FormatCases,
    testing::Values(FormatCase{"HTML characters; quotes need no escape outside attributes",
                               "<b>Tom & \"Jerry\"</b> it's\n", true,
                               "<b>Tom & \"Jerry\"</b> it's\n", "<b>Tom & \"Jerry\"</b> it's\n",
                               "<p>&lt;b&gt;Tom &amp; \"Jerry\"&lt;/b&gt; it's</p>\n",
                               "\\<b\\>Tom \\& \"Jerry\"\\</b\\> it's  \n"},
                    FormatCase{"BBCode tags in the text", "[b]x[/b] [url=y]z\n", true,
                               "[b]x[/b] [url=y]z\n",
                               "[" + ZWSP + "b]x[" + ZWSP + "/b] [" + ZWSP + "url=y]z\n",
                               "<p>[b]x[/b] [url=y]z</p>\n", "\\[b\\]x\\[/b\\] \\[url=y\\]z  \n"},
                    FormatCase{"Markdown inline markup", "*a* _b_ `c` ~d~ |e| \\ 1. f\n", true,
                               "*a* _b_ `c` ~d~ |e| \\ 1. f\n", "*a* _b_ `c` ~d~ |e| \\ 1. f\n",
                               "<p>*a* _b_ `c` ~d~ |e| \\ 1. f</p>\n",
                               "\\*a\\* \\_b\\_ \\`c\\` \\~d\\~ \\|e\\| \\\\ 1. f  \n"},
                    FormatCase{"HTML markup hidden behind a colour", "@{F00F}<i>\n", true,
                               "@{F00F}<i>\n", "[color=#FF0000]<i>[/color]\n",
                               "<p><span style=\"color:#EE0000\">&lt;i&gt;</span></p>\n",
                               "\\<i\\>  \n"}));

// Malformed input gives one U+FFFD per byte, so the cut "\xE2\x82" becomes two, whereas the
// well-formed control U+0085 ("\xC2\x85") becomes one for its two bytes. Text output leaves a
// missing line end missing; the other formats add theirs, and an empty line produces nothing in
// any format. The literals are split after "\x01" and "\x85" because a hex escape would otherwise
// swallow the "b" or "d" behind it.
INSTANTIATE_TEST_SUITE_P(
    Bytes, FormatCases,
    testing::Values(FormatCase{"bytes that are not UTF-8: U+FFFD in HTML alone, one per byte",
                               "caf\xE9 \xE2\x82!\n", true, "caf\xE9 \xE2\x82!\n",
                               "caf\xE9 \xE2\x82!\n",
                               "<p>caf" + FFFD + " " + FFFD + FFFD + "!</p>\n",
                               "caf\xE9 \xE2\x82!  \n"},
                    FormatCase{"control characters, which a page may not hold",
                               "a\x01"
                               "b\tc\x7F\xC2\x85"
                               "d\n",
                               true,
                               "a\x01"
                               "b\tc\x7F\xC2\x85"
                               "d\n",
                               "a\x01"
                               "b\tc\x7F\xC2\x85"
                               "d\n",
                               "<p>a" + FFFD + "b\tc" + FFFD + FFFD + "d</p>\n",
                               "a\x01"
                               "b\tc\x7F\xC2\x85"
                               "d  \n"},
                    FormatCase{"malformed UTF-8: overlong, surrogate, above U+10FFFF, cut short",
                               "\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xF0\x9F\x98\n", true,
                               "\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xF0\x9F\x98\n",
                               "\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xF0\x9F\x98\n",
                               "<p>" + FFFD + FFFD + " " + FFFD + FFFD + FFFD + " " + FFFD + FFFD +
                                   FFFD + FFFD + " " + FFFD + FFFD + FFFD + "</p>\n",
                               "\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xF0\x9F\x98  \n"},
                    FormatCase{"a kept line cleaned to nothing", "", true, "", "", "", ""},
                    FormatCase{"a last line without line end", "bye", true, "bye", "bye\n",
                               "<p>bye</p>\n", "bye  \n"},
                    FormatCase{"a line the cleaner glued to the next one", "smile {", true,
                               "smile {", "smile {\n", "<p>smile {</p>\n", "smile {  \n"}));

// Only the character that completes the block marker is escaped: the first "=" of "===", but the
// dot in "12. item", since a backslash before a digit would be shown. Digits without a dot or
// parenthesis after them, as in a date, start no list. What counts is the start of the written
// text, so a dash behind a dropped colour tag is escaped too.
TEST(MarkdownFormat, EscapesWhatWouldStartABlock) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"# heading", "\\# heading"},
      {"- item", "\\- item"},
      {"+ item", "\\+ item"},
      {"> quote", "\\> quote"},
      {"===", "\\==="},
      {"12. item", "12\\. item"},
      {"3) item", "3\\) item"},
      {"2023/01/15 x", "2023/01/15 x"},
      {"7", "7"},
      {"a # b - c", "a # b - c"},
      {"@{FFFF}- x", "\\- x"},
  };
  for (const auto& [cleaned, expected] : cases) {
    EXPECT_EQ(format_line(OutputFormat::markdown, true, cleaned + "\n"),
              as_written(expected + "  \n"))
        << cleaned;
  }
}

// The name is given in lower case, and the expected lines show "Bob Smith": the cleaner
// capitalises it. Timestamp and channel are switched together.
CleaningOptions worked_options(bool replace, bool keep_stamp_and_channel, bool keep_color) {
  CleaningOptions options;
  options.keep_translated_part = true;
  options.replace_charname = replace;
  options.keep_timestamp = options.keep_channel = keep_stamp_and_channel;
  options.keep_color = keep_color;
  options.charname = "bob smith";
  return options;
}

// The cleaner decides the text; the format only how it is written.
TEST(FormatsAfterCleaning, WorkedExamplesInEveryFormat) {
  struct Case {
    CleaningOptions options;
    std::string line;
    std::string cleaned;
  };
  const std::vector<Case> cases = {
      {worked_options(false, false, false), TS + "(SAY) * You say: hello\n", "You say: hello"},
      {worked_options(true, false, false), TS + "(SAY) * You say: hello\n", "Bob Smith say: hello"},
      {worked_options(false, true, false), TS + "(SAY) * You say: hello\n",
       TS + "(SAY)You say: hello"},
      {worked_options(true, false, false), TS + "(SAY) * Vous dites : bonjour\n",
       "Bob Smith dites : bonjour"},
      {worked_options(true, false, false), TS + "(SAY) * You laugh.\n", "Bob Smith laugh."},
  };
  for (const Case& c : cases) {
    const std::string cleaned = LineCleaner(c.options).clean(c.line);
    // The expectations below are built from c.cleaned, so they mean nothing if cleaning gave
    // another text; the assertion ends the test there.
    ASSERT_EQ(cleaned, c.cleaned + "\n");
    EXPECT_EQ(format_line(OutputFormat::text, false, cleaned), as_written(c.cleaned + "\n"));
    EXPECT_EQ(format_line(OutputFormat::bbcode, false, cleaned), as_written(c.cleaned + "\n"));
    EXPECT_EQ(format_line(OutputFormat::html, false, cleaned), "<p>" + c.cleaned + "</p>\n");
    EXPECT_EQ(format_line(OutputFormat::markdown, false, cleaned), as_written(c.cleaned + "  \n"));
  }
}

// The two settings go in pairs: tags kept by the cleaner need a formatter that reads them, or they
// would appear as text. The name is replaced even though a colour tag stands before "You".
TEST(FormatsAfterCleaning, KeepColorDecidesWhetherTheLineIsColoured) {
  const std::string line = TS + "(SAY) * @{FF8F}You say: @{EEFF}hello\n";
  const auto with_colors = worked_options(true, false, true);
  EXPECT_EQ(format_line(OutputFormat::bbcode, true, LineCleaner(with_colors).clean(line)),
            as_written("[color=#FFFF88]Bob Smith say: [/color][color=#EEEEFF]hello[/color]\n"));
  const auto without_colors = worked_options(true, false, false);
  EXPECT_EQ(format_line(OutputFormat::bbcode, false, LineCleaner(without_colors).clean(line)),
            as_written("Bob Smith say: hello\n"));
}

// Appends head, lines and foot to one string. The formatter belongs to the caller, who can pass it
// again for another output.
std::string whole_output(LineFormatter& formatter, std::string_view title,
                         const std::vector<std::string>& cleaned_lines) {
  std::string out;
  formatter.begin(out, title);
  for (const std::string& cleaned : cleaned_lines) format_cleaned_line(formatter, out, cleaned);
  formatter.end(out);
  return out;
}

// Plain text is skipped many bytes at a time: what needs escaping is found at any
// offset, and well-formed characters beside it stay whole, also after a character
// beyond ASCII (from which on the text is checked for UTF-8) and after a byte that is
// not UTF-8 (which makes the whole text unchecked).
TEST(HtmlFormat, EscapesAtEveryOffsetOfALongLine) {
  const std::vector<std::pair<std::string, std::string>> specials = {
      {"<", "&lt;"},  {"&", "&amp;"},     {">", "&gt;"},  {"\x1F", FFFD},
      {"\x7F", FFFD}, {"\xC2\x9F", FFFD}, {"\xE9", FFFD}, {"é", "é"},
      {"😀", "😀"},     {"\"'", "\"'"},     {"\t", "\t"}};
  const std::vector<std::pair<std::string, std::string>> starts = {
      {"", ""}, {"ü", "ü"}, {"\xFC", FFFD}};
  for (const auto& [start, start_written] : starts) {
    for (const auto& [special, written] : specials) {
      // Filler before and after always adds up to 39 bytes, so the special character moves through
      // 40 positions in a text of steady length: offset 5 means 5 "a" before it and 34 "b" after
      // it.
      for (std::size_t offset = 0; offset < 40; ++offset) {
        const std::string before(offset, 'a');
        const std::string after(39 - offset, 'b');
        EXPECT_EQ(format_line(OutputFormat::html, false, start + before + special + after),
                  "<p>" + start_written + before + written + after + "</p>\n")
            << start << special << " at " << offset;
      }
    }
  }
}

// A text that holds nothing to escape, replace or read as a colour is written as it
// stands in its paragraph, and one that does is not: at every offset and length,
// with colour tags read or not.
TEST(HtmlFormat, TextsThatNeedNothingAreWrittenAsTheyStand) {
  struct Special {
    std::string bytes;
    // The two flags differ for "@{F00F}" alone, which is text until colour tags are read.
    bool stands;             // without colours
    bool stands_in_colours;  // with colour tags read
  };
  const std::vector<Special> specials = {
      {"<", false, false},        {"&", false, false},      {">", false, false},
      {"\x1F", false, false},     {"\r", false, false},     {"\x7F", false, false},
      {"\xC2\x9F", false, false}, {"\xE9", false, false},   {"@{F00F}", true, false},
      {"@", true, true},          {"\"'[b]=;", true, true}, {"é", true, true},
      {"😀", true, true},
  };
  for (const bool colors : {false, true}) {
    auto formatter = make_line_formatter({OutputFormat::html, colors, HtmlTheme::light});
    for (const Special& special : specials) {
      const bool stands = colors ? special.stands_in_colours : special.stands;
      for (std::size_t offset = 0; offset < 40; ++offset) {
        // The special ends the text, stands 9 bytes before its end, or sits in a text of steady
        // length, so handling of a short remainder is covered as well.
        for (const std::size_t after : {std::size_t{0}, std::size_t{9}, 39 - offset}) {
          const std::string text =
              std::string(offset, 'a') + special.bytes + std::string(after, 'b');
          std::string written;
          formatter->line(written, text, true);
          // Comparing the equality with a flag catches both errors: text changed without need, and
          // text left raw that had to change.
          EXPECT_EQ(written == "<p>" + text + "</p>\n", stands)
              << text << (colors ? " in colours" : "");
        }
      }
    }
  }
}

// What HTML escapes or replaces: "&", "<", ">", DEL, the C0 controls but the tab and
// the C1 controls (U+0080 to U+009F).
bool html_replaces(const std::string& character) {
  // The casts matter: where char is signed, a byte such as 0xC3 would be negative and pass for a
  // control below 0x20. C1 controls are 0xC2 followed by 0x80 to 0x9F, so "\xC2\x85" is replaced
  // and "\xC2\xA0", the next character after that range, is not.
  const auto first = static_cast<unsigned char>(character[0]);
  const bool c1_control = first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
  return (first < 0x20 && first != '\t') || first == '&' || first == '<' || first == '>' ||
         first == 0x7F || c1_control;
}

// Every other character, ASCII or beyond, is written as it stands (LF never stands
// inside a line's text).
TEST(HtmlFormat, WhatNeedsNoEscapeIsWrittenAsItStands) {
  std::vector<std::string> characters;
  for (int byte = 0; byte < 0x80; ++byte) {
    if (byte != '\n') characters.emplace_back(1, static_cast<char>(byte));
  }
  // Two-, three- and four-byte characters, among them the last two-byte one (U+07FF) and U+FFFD
  // itself, which is valid input. Of these, only "\xC2\x85" is replaced.
  for (const char* beyond : {"\xC2\xA0", "\xC2\x85", "\xC3\xA9", "\xDF\xBF", "\xE2\x80\xA8",
                             "\xEF\xBF\xBD", "\xF0\x9F\x98\x80"}) {
    characters.emplace_back(beyond);
  }
  for (const std::string& character : characters) {
    const std::string text = "a" + character + "b";
    EXPECT_EQ(format_line(OutputFormat::html, false, text) == "<p>" + text + "</p>\n",
              !html_replaces(character))
        << testing::PrintToString(character);
  }
}

TEST(HtmlFormat, WritesACompletePageWithTheEscapedTitleAndTheTheme) {
  auto light = make_line_formatter({OutputFormat::html, true, HtmlTheme::light});
  const std::string page = whole_output(*light, "a<b>&\xFF.log", {"x\n", "", "y"});
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n", 0), 0u);
  EXPECT_NE(page.find("<title>a&lt;b&gt;&amp;" + FFFD + ".log</title>"), std::string::npos);
  // The empty second line leaves no paragraph between "x" and "y".
  EXPECT_NE(page.find("</head>\n<body>\n<p>x</p>\n<p>y</p>\n</body>\n</html>\n"),
            std::string::npos);
  EXPECT_NE(page.find("background:#ffffff"), std::string::npos);

  auto dark = make_line_formatter({OutputFormat::html, true, HtmlTheme::dark});
  const std::string dark_page = whole_output(*dark, "t", {});
  EXPECT_NE(dark_page.find("background:#16161a"), std::string::npos);
  EXPECT_EQ(dark_page.find("background:#ffffff"), std::string::npos);
}

// The second run must equal the first, so nothing a formatter remembers from one output, such as
// an open colour, may leak into the next.
TEST(LineFormatter, TextFormatsHaveNoFrameAndAFormatterServesSeveralOutputs) {
  for (OutputFormat format : all_formats) {
    auto formatter = make_line_formatter({format, true, HtmlTheme::light});
    const std::vector<std::string> lines = {"@{F00F}a [b]\n", "c"};
    const std::string first = whole_output(*formatter, "one.txt", lines);
    EXPECT_EQ(whole_output(*formatter, "one.txt", lines), first) << output_format_name(format);
    if (format != OutputFormat::html) {
      std::string out;
      formatter->begin(out, "one.txt");
      formatter->end(out);
      EXPECT_EQ(out, "") << output_format_name(format);
    }
  }
}

TEST(OutputFormatNames, ParseExactlyTheFourNames) {
  const std::vector<std::pair<OutputFormat, std::string_view>> names = {
      {OutputFormat::text, "text"},
      {OutputFormat::bbcode, "bbcode"},
      {OutputFormat::html, "html"},
      {OutputFormat::markdown, "markdown"},
  };
  for (const auto& [format, name] : names) {
    EXPECT_EQ(parse_output_format(name), format) << name;
    EXPECT_EQ(output_format_name(format), name);
  }
  EXPECT_EQ(output_format_names(),
            (std::vector<std::string>{"text", "bbcode", "html", "markdown"}));
  // Parsing neither folds case nor trims spaces nor accepts short forms; a name it does not know
  // gives nullopt.
  for (std::string_view wrong : {"", "HTML", "md", "text ", "txt"}) {
    EXPECT_EQ(parse_output_format(wrong), std::nullopt) << wrong;
  }
  EXPECT_EQ(parse_html_theme("dark"), HtmlTheme::dark);
  EXPECT_EQ(parse_html_theme("light"), HtmlTheme::light);
  EXPECT_EQ(parse_html_theme("Dark"), std::nullopt);
  EXPECT_EQ(html_theme_name(HtmlTheme::dark), "dark");
}

}  // namespace
}  // namespace vorlen
