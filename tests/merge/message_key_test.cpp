// Which two chat lines of two characters' logs are one message.
#include "merge/message_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaning/speaker.h"

namespace vorlen {
namespace {

// The key of one line as it stands in the log of the given character, for whom "You" stands. The
// speaker's key is worked out first and passed on, so the same "You" gives different keys in
// Anna's log and in Bob's.
std::string key_of(const std::string& line, const std::string& character) {
  SpeakerKeys speakers;
  const ChatLineParts parts = read_chat_line(line);
  const std::string character_key = speaker_key(character);
  std::string key;
  // Adds to the end of key, which therefore has to start out empty.
  append_message_key(parts, speakers.key_of(parts, character_key), "", key);
  return key;
}

struct KeyCase {
  std::string anna_line;  // from Anna's log
  std::string bob_line;   // from Bob's log
  // Whether the two keys must be equal; the false rows guard against merging messages that differ.
  bool same;
};

// The lines with a channel all share this one time, so no case turns on the clock.
const std::string at = "2023/01/15 20:00:00 ";

TEST(MessageKey, TellsWhichLinesOfTwoLogsAreOneMessage) {
  // The true rows show what may differ between copies: letter case, extra spaces, colour codes and
  // the form of the verb. Two lines that both read "You say: hello" are different messages, since
  // one "You" is Anna and the other is Bob.
  const std::vector<KeyCase> cases = {
      {at + "(SAY) * You say: hello", at + "(SAY) * Anna says: hello", true},
      {at + "(SAY) * You say: hello", at + "(SAY) * ANNA says:   hello  ", true},
      {at + "(SAY) * Vous dites : bonjour", at + "(SAY) * Anna dit : bonjour", true},
      {at + "(SAY) * Du sagst: hallo", at + "(SAY) * Anna sagt: hallo", true},
      {at + "(TELL) * You tell Bob: hi", at + "(TELL) * Anna tells you: hi", true},
      {at + "(TELL) * Bob tells you: hi", at + "(TELL) * You tell Anna: hi", true},
      {at + "(SAY/EMT) * You wave at Bob.", at + "(SAY/EMT) * Anna waves at Bob.", true},
      {at + "(SAY) * @{FF0A}You say: @{0F0A}hello", at + "(SAY) * Anna says: hello", true},
      {at + "(DYN1) * [2] You say: hi all", at + "(DYN1) * [2] Anna says: hi all", true},
      {at + "(SAY) * Mira says: hello", at + "(SAY) * Mira says: hello", true},
      // Another channel, another speaker, other words.
      {at + "(SAY) * You say: hello", at + "(SHOUT) * Anna shouts: hello", false},
      {at + "(SAY) * You say: hello", at + "(SAY) * You say: hello", false},
      {at + "(SAY) * You say: hello", at + "(SAY) * Anna says: hello!", false},
      {at + "(SAY/EMT) * You wave.", at + "(SAY/EMT) * Anna waves at Bob.", false},
      {at + "(SAY) * You say: hello", at + "(SAY) * Anna says: @{FF0A}hel@{0F0A}lo there", false},
      // A header cut short (no channel) is no channel's.
      {"2023/01/15 20:00:00 * You say: hello", at + "(SAY) * Anna says: hello", false},
  };
  for (const KeyCase& c : cases) {
    // One check serves both kinds of row: keys that are equal by mistake fail just as keys that
    // differ by mistake do.
    EXPECT_EQ(key_of(c.anna_line, "Anna") == key_of(c.bob_line, "Bob"), c.same)
        << c.anna_line << " / " << c.bob_line;
  }
}

TEST(MessageKey, SystemLinesAndLinesWithoutASpeakerAreNoChat) {
  // The last text is wrapped in std::string because a braced list in a range for needs one type
  // throughout.
  for (const std::string& line :
       {at + "(SYSTEM) * You have logged in.", at + "(SYSTEM/XP) * You gain 10 XP.",
        at + "(SAY) no marker here", std::string("no timestamp at all")}) {
    EXPECT_FALSE(read_chat_line(line).chat) << line;
  }
}

TEST(MessageKey, FindsTheSpeakerAndTheVerbThatFollowsIt) {
  struct Case {
    std::string line;
    bool first_person;
    std::string speaker;
    std::string verb;
  };
  // The verb ends before its punctuation, "say" from "say:" and "smile" from "smile.", and a
  // colour code before the speaker is skipped.
  const std::vector<Case> cases = {
      {at + "(SAY) * You say: hello", true, "You", "say"},
      {at + "(SAY/EMT) * You smile.", true, "You", "smile"},
      {at + "(SAY) * Vous dites : bonjour", true, "Vous", "dites"},
      {at + "(SAY) * @{FF0A}Bob shouts: hey", false, "Bob", "shouts"},
  };
  for (const Case& c : cases) {
    const ChatLineParts parts = read_chat_line(c.line);
    EXPECT_TRUE(parts.chat) << c.line;
    EXPECT_EQ(parts.first_person, c.first_person) << c.line;
    EXPECT_EQ(parts.speaker, c.speaker) << c.line;
    EXPECT_EQ(parts.verb, c.verb) << c.line;
  }
}

}  // namespace
}  // namespace vorlen
