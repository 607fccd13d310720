// Speakers shown and names hidden, through the cleaning run, in every format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaning/clean_file.h"
#include "cleaning/speaker_palette.h"
#include "platform/files.h"
#include "string_source.h"
#include "support/line_ends.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

// Anna, Bob and the own character speak in this order. The lines also hold a name in another case,
// a longer word that begins with a name, an emote, and brackets that some formats must escape.
const std::string scene_log =
    "2023/01/15 20:00:00 (SAY) * Anna says: hello Bob\n"
    "2023/01/15 20:01:00 (SAY) * Bob says: hi Anna, and Annabel\n"
    "2023/01/15 20:02:00 (SAY/EMT) * Anna smiles at bob.\n"
    "2023/01/15 20:03:00 (SAY) * You say: hey [all]\n";

// The lines the run writes, without the page's frame.
std::string cleaned(const CleaningOptions& options) {
  // Seven bytes per read cut lines and names apart, so the run has to join them again across
  // reads.
  test::StringSource source(scene_log, 7);
  std::string out;
  const CleanResult result = clean_to_memory({source, "log_Dana.txt", {}, 0}, out, options, 0);
  EXPECT_TRUE(result.ok());
  const std::size_t body = out.find("<body>\n");
  // The 7 is the length of the body tag with its line end. Only HTML has this frame; output of the
  // other formats is returned whole.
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
  // HTML is compared with plain \n line ends, which the search for the body tag in cleaned()
  // relies on too; the other formats are first put through as_written().
  const std::string expected =
      c.format == OutputFormat::html ? c.expected : test::as_written(c.expected);
  EXPECT_EQ(cleaned(options_for(c.format, c.color, c.anonymise)), expected);
}

// Speakers take the palette's colours in the order they first speak.
std::string palette(std::size_t index) {
  // Taking the colours from the palette code lets its values change without touching the expected
  // texts, which still pin the index each speaker gets. They are those of the light theme.
  return std::string(css_color_of(speaker_color(index, HtmlTheme::light)).text());
}
const std::string anna_light = palette(0);
const std::string bob_light = palette(1);
// The own character has no fixed colour: it gets index 2 because it speaks third, after Anna and
// Bob.
const std::string own_light = palette(2);

// With colours on, emotes are set in italics and the own name in bold; without them the HTML has
// neither. In BBCode a zero-width space after the bracket keeps [all] from being read as a tag,
// and its literal is split before "all" because the hex escape would otherwise take in the letter
// a. Markdown has no colours and sets every speaker in bold, and its two trailing spaces force a
// line break. A name inside a message is never coloured, only replaced when anonymising.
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
  // Aliases work with anonymising off. The key matches whatever its case, both for the speaker and
  // for a mention in Bob's line, but leaves Annabel alone.
  options.names.aliases = {{"ANNA", "Ann"}};
  const std::string out = cleaned(options);
  // You gives way to the character's name, written Dana although the option says dana, and the
  // replaced name still gets the bold and colour of the own character.
  EXPECT_NE(out.find("[b]Dana[/b][/color] say: hey"), std::string::npos) << out;
  EXPECT_NE(out.find("Ann[/color] says: hello Bob"), std::string::npos) << out;
  EXPECT_NE(out.find("hi Ann, and Annabel"), std::string::npos) << out;
}

// Bob is named before he first speaks; Carl speaks only on a channel that is not
// kept, so he is no speaker of the output; "Annabel" is not the word "Anna".
const std::string early_mention_log =
    "2023/01/15 20:00:00 (SAY) * Anna says: is Bob here? Annabel saw him\n"
    "2023/01/15 20:00:30 (TEAM) * Carl says: Bob and Anna, over here\n"
    "2023/01/15 20:01:00 (SAY) * You say: Carl went home\n"
    "2023/01/15 20:02:00 (SAY) * Bob says: here now, Anna\n";

// Bob is Player 2 already in the first line, two lines before his own. Carl keeps his name in the
// second, as his only line was dropped.
const std::string early_mention_hidden =
    "Player 1 says: is Player 2 here? Annabel saw him\n"
    "You say: Carl went home\n"
    "Player 2 says: here now, Player 1\n";

CleaningOptions anonymised_text() {
  // initial() brings the choice of channels that leaves out TEAM, on which these tests rely to
  // drop Carl's line.
  CleaningOptions options = CleaningOptions::initial();
  options.names.anonymise = true;
  return options;
}

class EarlyMention : public testing::Test {
 protected:
  test::TempDir dir;
  // Members are initialised in the order they are declared, so dir must stay above input, whose
  // path is built from it.
  std::filesystem::path input = dir / "log_Dana.txt";
  void SetUp() override { test::write_file(input, early_mention_log); }
};

// A file is read twice: every name is known before the first line is written.
TEST_F(EarlyMention, AFileHidesANameMentionedBeforeItsOwnerSpeaks) {
  const std::filesystem::path output = dir / "out.txt";
  const CleanResult to_file = clean_file(input, output, anonymised_text());
  ASSERT_TRUE(to_file.ok());
  EXPECT_EQ(test::read_file(output), test::as_written(early_mention_hidden));
  // Four lines are read and three written: the TEAM line counts only as an original line.
  EXPECT_EQ(to_file.counts.filtered_lines, 3U);
  EXPECT_EQ(to_file.counts.orig_lines, 4U);

  // The preview's way: the file opened by the caller, the first kept lines in memory.
  platform::FileHandle file = platform::open_input(input);
  FileSource source(file, true);
  std::string preview;
  const CleanResult to_memory =
      clean_to_memory({source, "log_Dana.txt", {}, 0}, preview, anonymised_text(), 2);
  ASSERT_TRUE(to_memory.ok());
  // The limit of 2 counts kept lines, so the dropped TEAM line uses none of it. Bob is hidden in
  // the first line although his own lies beyond the limit, so the reading that collects names must
  // go further than the lines written.
  EXPECT_EQ(preview, test::as_written("Player 1 says: is Player 2 here? Annabel saw him\n"
                                      "You say: Carl went home\n"));
}

// Speakers' colours follow the order they first speak in, as their aliases do: Anna,
// the own character, then Bob.
TEST_F(EarlyMention, ColoursAndAliasesAgreeWhenNamesAreKnownFirst) {
  CleaningOptions options = anonymised_text();
  options.output.format = OutputFormat::html;
  options.output.speakers = SpeakerStyle::color;
  const std::filesystem::path output = dir / "out.html";
  ASSERT_TRUE(clean_file(input, output, options).ok());
  const std::string page = test::read_file(output);
  // Bob's colour and his alias count differently. The own character speaks before him and takes
  // colour index 1 but no player name, so Bob has colour 2 and is Player 2.
  EXPECT_NE(page.find("<span style=\"color:" + palette(2) + "\">Player 2</span> says: here now"),
            std::string::npos)
      << page;
  // The mention is replaced but stands in no span: only the speaker at the start of a line is
  // coloured.
  EXPECT_NE(page.find("is Player 2 here? Annabel saw him"), std::string::npos) << page;
}

// A source read once (standard input) learns its speakers as they come.
TEST(EarlyMentionOnce, AStreamNamesSpeakersFromTheirFirstLineOn) {
  // StringSource does not override restart(), unlike a source that can be read twice, so the names
  // have to be learnt while writing. Bob's name therefore stays in the first line and is hidden
  // from his own line on.
  test::StringSource source(early_mention_log, 5);
  std::string out;
  ASSERT_TRUE(clean_to_memory({source, "stdin", {}, 0}, out, anonymised_text(), 0).ok());
  EXPECT_EQ(out, test::as_written("Player 1 says: is Bob here? Annabel saw him\n"
                                  "You say: Carl went home\n"
                                  "Player 2 says: here now, Player 1\n"));
}

// The log's own character may be named by its lines ("Dana says" in Dana's log): it is
// never taken for another player, and an alias the player gives it still wins.
TEST(OwnCharacterNamed, IsNeverAnonymised) {
  const std::string log =
      "2023/01/15 20:00:00 (SAY) * Bob says: hello Dana\n"
      "2023/01/15 20:01:00 (SAY) * dana says: hi Bob\n";
  struct Case {
    const char* what;
    std::vector<NameAlias> aliases;
    std::string expected;
  };
  // Without an alias both spellings of the own name stay as the log has them, and Bob is Player 1.
  // The alias for Dana replaces dana too, as case does not count.
  const Case cases[] = {
      {"anonymised", {}, "Player 1 says: hello Dana\ndana says: hi Player 1\n"},
      {"with an alias", {{"Dana", "Me"}}, "Player 1 says: hello Me\nMe says: hi Player 1\n"},
  };
  for (const Case& c : cases) {
    CleaningOptions options = anonymised_text();
    // The lines never say You, so this name is what ties "dana says" to the own character.
    options.charname = "Dana";
    options.names.aliases = c.aliases;
    test::StringSource source(log, 9);
    std::string out;
    ASSERT_TRUE(clean_to_memory({source, "log_Dana.txt", {}, 0}, out, options, 0).ok());
    EXPECT_EQ(out, test::as_written(c.expected)) << c.what;
  }
}

}  // namespace
}  // namespace vorlen
