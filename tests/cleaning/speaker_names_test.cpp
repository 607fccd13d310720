/*
 * Checks that SpeakerNames numbers speakers in the order observe() first meets them and puts
 * aliases in place of their names in a text. An anonymous name holds only once its owner was
 * observed, so the order of observe() and hidden() calls decides what a test sees; an alias given
 * in the options holds from the start. The remaining tests cover when a SpeakerPass is wanted, the
 * search for whole words and the recognition of emote lines.
 */
#include "cleaning/speaker_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaning/speaker_pass.h"

namespace vorlen {
namespace {

std::string hidden(const SpeakerNames& names, std::string_view text) {
  std::string out;
  names.append_hiding_names(text, out);
  return out;
}

LineSpeaker other(std::string_view name) {
  return {SpeakerKind::other, name};
}

TEST(SpeakerNames, AnonymisedInTheOrderTheyFirstSpeakWholeWordsOnlyWhateverTheCase) {
  SpeakerNames names({true, {}});
  EXPECT_EQ(names.observe(other("Anna")).number, 0U);
  EXPECT_EQ(names.observe({SpeakerKind::own, "You"}).number, 1U);
  EXPECT_EQ(names.observe(other("Bob")).number, 2U);
  EXPECT_EQ(names.observe(other("ANNA")).number, 0U);
  EXPECT_EQ(*names.observe(other("anna")).alias, "Player 1");
  EXPECT_EQ(names.observe({SpeakerKind::own, "Vous"}).number, 1U);
  // The own character is one speaker whichever word names it, so You, Vous and Du share number 1,
  // and it gets no alias. It still uses up a number but no player name: Bob has number 2 and is
  // yet Player 2, not Player 3.
  EXPECT_EQ(names.observe({SpeakerKind::own, "Du"}).alias, nullptr);
  struct Case {
    const char* text;
    const char* expected;
  };
  // Spaces, apostrophes, punctuation and colour codes end a word. Hyphens, underscores, digits and
  // letters beyond ASCII do not, so Anna-Lisa and éAnna stay whole.
  const Case cases[] = {
      {"Anna says: hi Bob", "Player 1 says: hi Player 2"},
      {"Annabel and anna, bob's hat", "Annabel and Player 1, Player 2's hat"},
      {"@{FF0F}Anna@{FFFF}:BOB!", "@{FF0F}Player 1@{FFFF}:Player 2!"},
      {"Anna-Lisa xAnna Anna_ Anna1", "Anna-Lisa xAnna Anna_ Anna1"},
      {"éAnna aAnna ébob café Anna", "éAnna aAnna ébob café Player 1"},
      {"You and Dana", "You and Dana"},
      {"", ""},
      {"Bob", "Player 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(hidden(names, c.text), c.expected) << c.text;
}

TEST(SpeakerNames, AliasesWinOverAnonymisingAndHoldBeforeTheNameSpeaks) {
  SpeakerNames names({true, {{"bob", "Robert"}, {"Jörg", "George"}}});
  EXPECT_EQ(hidden(names, "Bob and JÖRG wave"), "Robert and George wave");
  names.observe(other("Carl"));
  names.observe(other("Bob"));
  names.observe(other("Dora"));
  // Bob's given alias uses up no player name, so Dora, the third to speak, is Player 2.
  EXPECT_EQ(hidden(names, "Carl Bob Dora"), "Player 1 Robert Player 2");
}

// Words beyond ASCII are remembered with their alias: a name read before it speaks,
// and more words than are remembered, must still come out right.
TEST(SpeakerNames, WordsBeyondAsciiAreHiddenFromTheLineTheirOwnerFirstSpeaksOn) {
  SpeakerNames names({true, {}});
  names.observe(other("Bob"));
  // Élodie is looked up here before she is observed; the missing alias found now must not stick
  // once she speaks below.
  EXPECT_EQ(hidden(names, "Élodie and Bob"), "Élodie and Player 1");
  names.observe(other("ÉLODIE"));
  EXPECT_EQ(hidden(names, "Élodie and Zoë, élodie"), "Player 2 and Zoë, Player 2");
  std::vector<std::string> words;
  for (int i = 0; i < 10000; ++i) words.push_back("Zoë" + std::to_string(i));
  for (std::size_t i = 0; i < words.size(); i += 3) names.observe(other(words[i]));
  std::string text;
  std::string expected;
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < words.size(); ++i) {
      text += words[i] + " ";
      // Every third word is a speaker. Bob and Élodie are Player 1 and 2, so word 0 becomes Player
      // 3 and word 3 Player 4. The second round asks for each word again after all the others have
      // passed.
      expected += (i % 3 == 0 ? anonymous_name(3 + i / 3) : words[i]) + " ";
    }
  }
  EXPECT_EQ(hidden(names, text), expected);
}

TEST(SpeakerNames, WithoutHidingTheTextIsUnchanged) {
  SpeakerNames names({false, {}});
  names.observe(other("Anna"));
  EXPECT_EQ(hidden(names, "Anna says: hi"), "Anna says: hi");
  EXPECT_EQ(names.alias_of("Anna"), nullptr);
}

// A run without one reads the log once, where a speaker pass reads it twice.
TEST(SpeakerPass, WantedOnlyWhereItChangesTheOutput) {
  struct Case {
    OutputFormat format;
    SpeakerStyle speakers;
    bool anonymise;
    bool wanted;
  };
  const Case cases[] = {
      {OutputFormat::text, SpeakerStyle::plain, false, false},
      {OutputFormat::text, SpeakerStyle::color, false, false},  // text shows no speakers
      {OutputFormat::text, SpeakerStyle::color, true, true},
      {OutputFormat::html, SpeakerStyle::plain, false, false},
      {OutputFormat::html, SpeakerStyle::color, false, true},
      {OutputFormat::markdown, SpeakerStyle::color, false, true},
      {OutputFormat::bbcode, SpeakerStyle::plain, true, true},
  };
  for (const Case& c : cases) {
    CleaningOptions options = CleaningOptions::initial();
    options.output.format = c.format;
    options.output.speakers = c.speakers;
    options.names.anonymise = c.anonymise;
    EXPECT_EQ(SpeakerPass::wanted(options), c.wanted)
        << static_cast<int>(c.format) << " " << static_cast<int>(c.speakers) << " " << c.anonymise;
  }
}

TEST(FindWholeWord, OnlyWhereTheWordStandsAlone) {
  EXPECT_EQ(find_whole_word("Annabel Anna", "Anna"), 8U);
  EXPECT_EQ(find_whole_word("[2] Anna: x", "Anna"), 4U);
  EXPECT_EQ(find_whole_word("Annabel", "Anna"), std::string_view::npos);
  // An empty word is not found, whereas std::string_view::find would report it at 0.
  EXPECT_EQ(find_whole_word("x", ""), std::string_view::npos);
}

TEST(IsEmoteLine, BySayEmoteOrTheEmoteCategory) {
  EXPECT_TRUE(is_emote_line("2023/01/15 20:00:00 (SAY/EMT) * Anna smiles."));
  EXPECT_TRUE(is_emote_line("2023/01/15 20:00:00 (SYSTEM/EMT) * Anna waves."));
  // Only the tag after the timestamp counts, not the same text inside the message.
  EXPECT_FALSE(is_emote_line("2023/01/15 20:00:00 (SAY) * Anna says: (SAY/EMT)"));
}

}  // namespace
}  // namespace vorlen
