// Speakers shown and names hidden, through the cleaning run, in every format.
#include <gtest/gtest.h>

#include <string>

#include "cleaning/clean_file.h"
#include "cleaning/speaker_palette.h"
#include "string_source.h"
#include "support/line_ends.h"

namespace vorlen {
namespace {

const std::string scene_log =
    "2023/01/15 20:00:00 (SAY) * Anna says: hello Bob\n"
    "2023/01/15 20:01:00 (SAY) * Bob says: hi Anna, and Annabel\n"
    "2023/01/15 20:02:00 (SAY/EMT) * Anna smiles at bob.\n"
    "2023/01/15 20:03:00 (SAY) * You say: hey [all]\n";

// The lines the run writes, without the page's frame.
std::string cleaned(const CleaningOptions& options) {
  test::StringSource source(scene_log, 7);
  std::string out;
  const CleanResult result = clean_to_memory({source, "log_Dana.txt", {}, 0}, out, options, 0);
  EXPECT_TRUE(result.ok());
  const std::size_t body = out.find("<body>\n");
  if (body != std::string::npos) out = out.substr(body + 7, out.find("</body>") - body - 7);
  return out;
}

CleaningOptions options_for(OutputFormat format, bool color, bool anonymise) {
  CleaningOptions options;
  options.output.format = format;
  options.output.speakers = color ? SpeakerStyle::color : SpeakerStyle::plain;
  options.names.anonymise = anonymise;
  return options;
}

struct SpeakerLine {
  const char* what;
  OutputFormat format;
  bool color;
  bool anonymise;
  std::string expected;
};

class SpeakerOutput : public testing::TestWithParam<SpeakerLine> {};

TEST_P(SpeakerOutput, WritesTheLinesAsExpected) {
  const SpeakerLine& c = GetParam();
  const std::string expected =
      c.format == OutputFormat::html ? c.expected : test::as_written(c.expected);
  EXPECT_EQ(cleaned(options_for(c.format, c.color, c.anonymise)), expected);
}

// Speakers take the palette's colours in the order they first speak.
std::string palette(std::size_t index) {
  return std::string(css_color_of(speaker_color(index, HtmlTheme::light)).text());
}
const std::string anna_light = palette(0);
const std::string bob_light = palette(1);
const std::string own_light = palette(2);

INSTANTIATE_TEST_SUITE_P(
    Formats, SpeakerOutput,
    testing::Values(SpeakerLine{"text, anonymised", OutputFormat::text, false, true,
                                "Player 1 says: hello Bob\n"
                                "Player 2 says: hi Player 1, and Annabel\n"
                                "Player 1 smiles at Player 2.\n"
                                "You say: hey [all]\n"},
                    SpeakerLine{"bbcode, coloured", OutputFormat::bbcode, true, false,
                                "[color=" + anna_light +
                                    "]Anna[/color] says: hello Bob\n"
                                    "[color=" +
                                    bob_light +
                                    "]Bob[/color] says: hi Anna, and Annabel\n"
                                    "[i][color=" +
                                    anna_light +
                                    "]Anna[/color] smiles at bob.[/i]\n"
                                    "[color=" +
                                    own_light +
                                    "][b]You[/b][/color] say: hey [\xE2\x80\x8B"
                                    "all]\n"},
                    SpeakerLine{"html, coloured and anonymised", OutputFormat::html, true, true,
                                "<p><span style=\"color:" + anna_light +
                                    "\">Player 1</span> says: hello "
                                    "Bob</p>\n"
                                    "<p><span style=\"color:" +
                                    bob_light +
                                    "\">Player 2</span> says: hi Player 1, "
                                    "and Annabel</p>\n"
                                    "<p><i><span style=\"color:" +
                                    anna_light +
                                    "\">Player 1</span> smiles at "
                                    "Player 2.</i></p>\n"
                                    "<p><span style=\"color:" +
                                    own_light +
                                    "\"><b>You</b></span> say: hey "
                                    "[all]</p>\n"},
                    SpeakerLine{"markdown, names in bold", OutputFormat::markdown, true, false,
                                "**Anna** says: hello Bob  \n"
                                "**Bob** says: hi Anna, and Annabel  \n"
                                "_**Anna** smiles at bob._  \n"
                                "**You** say: hey \\[all\\]  \n"},
                    SpeakerLine{"html, no option: as before", OutputFormat::html, false, false,
                                "<p>Anna says: hello Bob</p>\n"
                                "<p>Bob says: hi Anna, and Annabel</p>\n"
                                "<p>Anna smiles at bob.</p>\n"
                                "<p>You say: hey [all]</p>\n"}));

TEST(SpeakerOutputNames, TheOwnNameAsReplacedIsTheOneMarkedAndAnAliasNamesIt) {
  CleaningOptions options = options_for(OutputFormat::bbcode, true, false);
  options.replace_charname = true;
  options.charname = "dana";
  options.names.aliases = {{"ANNA", "Ann"}};
  const std::string out = cleaned(options);
  EXPECT_NE(out.find("[b]Dana[/b][/color] say: hey"), std::string::npos) << out;
  EXPECT_NE(out.find("Ann[/color] says: hello Bob"), std::string::npos) << out;
  EXPECT_NE(out.find("hi Ann, and Annabel"), std::string::npos) << out;
}

}  // namespace
}  // namespace vorlen
