/*
 * Runs line_speaker() over single log lines and compares the kind of speaker and the name it
 * finds, then checks speaker_key(), which turns a name into the key that tells whether two names
 * are one speaker. The lines are a table of parameters, each of them a test of its own, so a new
 * shape of line needs only a new row.
 */
#include "cleaning/speaker.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlen {
namespace {

// The name is expected exactly as the line spells it, and empty when the kind is none.
struct SpeakerCase {
  const char* line;
  SpeakerKind kind;
  const char* name;
};

class LineSpeakerTest : public ::testing::TestWithParam<SpeakerCase> {};

TEST_P(LineSpeakerTest, FindsTheFirstWordOfTheMessage) {
  const SpeakerCase& c = GetParam();
  const LineSpeaker speaker = line_speaker(c.line);
  EXPECT_EQ(speaker.kind, c.kind) << c.line;
  EXPECT_EQ(speaker.name, c.name) << c.line;
}

// Colour codes and a one-character prefix such as [2] are skipped before the name, also when they
// alternate. The name then ends at a space, a full stop, a colon or the next colour code, so
// "Bob@{FFFF}:" gives Bob.
INSTANTIATE_TEST_SUITE_P(
    RealShapedLines, LineSpeakerTest,
    ::testing::Values(
        SpeakerCase{"2024/05/01 20:15:03 (SAY) * Bob says: Hello there\n", SpeakerKind::other,
                    "Bob"},
        SpeakerCase{"2024/05/01 20:15:04 (SAY/EMT) * Bob smiles.\n", SpeakerKind::other, "Bob"},
        SpeakerCase{"2024/05/01 20:15:05 (SAY/EMT) * Bob.\n", SpeakerKind::other, "Bob"},
        SpeakerCase{"2024/05/01 20:15:06 (SAY) * You say: Hi\n", SpeakerKind::own, "You"},
        SpeakerCase{"2024/05/01 20:15:07 (SAY) * Vous dites : Salut\n", SpeakerKind::own, "Vous"},
        SpeakerCase{"2024/05/01 20:15:08 (SAY) * Du sagst: Hallo\n", SpeakerKind::own, "Du"},
        SpeakerCase{"2024/05/01 20:15:09 (TELL) * Zoë murmure : bonsoir", SpeakerKind::other,
                    "Zoë"},
        SpeakerCase{"2024/05/01 20:15:10 (SAY) * @{F80F}Bob says: Hello\n", SpeakerKind::other,
                    "Bob"},
        SpeakerCase{"2024/05/01 20:15:11 (DYN2) * [2] Anna says: Hi all\n", SpeakerKind::other,
                    "Anna"},
        SpeakerCase{"2024/05/01 20:15:12 (DYN2) * @{FFFF}[2] @{F80F}You say: Hi\n",
                    SpeakerKind::own, "You"},
        SpeakerCase{"2024/05/01 20:15:13 (GUILD) * Bob@{FFFF}: ready\r\n", SpeakerKind::other,
                    "Bob"},
        SpeakerCase{"2024/05/01 20:15:14 (SAY) * Bob: ready\n", SpeakerKind::other, "Bob"},
        // Only the exact first-person words are the log's own character.
        SpeakerCase{"2024/05/01 20:15:15 (SAY) * Young says: Hi\n", SpeakerKind::other, "Young"},
        SpeakerCase{"2024/05/01 20:15:16 (SAY) * you say: Hi\n", SpeakerKind::other, "you"},
        // System lines, and lines without a message, have no speaker.
        SpeakerCase{"2024/05/01 20:15:17 (SYSTEM) * You gain a level.\n", SpeakerKind::none, ""},
        SpeakerCase{"2024/05/01 20:15:18 (SYSTEM/XP) * Bob joins.\n", SpeakerKind::none, ""},
        SpeakerCase{"2024/05/01 20:15:19 (SAY) * \n", SpeakerKind::none, ""},
        SpeakerCase{"2024/05/01 20:15:19 (SAY) * @{FFFF}\n", SpeakerKind::none, ""},
        SpeakerCase{"and the story goes on\n", SpeakerKind::none, ""},
        // A bracket that is not a one-character prefix is part of the word.
        SpeakerCase{"2024/05/01 20:15:20 (SAY) * [ab] Bob says: Hi\n", SpeakerKind::other,
                    "[ab]"}));

TEST(SpeakerKey, NamesDifferingOnlyInCaseAreOneSpeaker) {
  EXPECT_EQ(speaker_key("ANNA"), speaker_key("anna"));
  EXPECT_EQ(speaker_key("Zoë"), speaker_key("ZOË"));
  // Full case folding makes ß into ss, so the keys agree although the names differ in length.
  EXPECT_EQ(speaker_key("Straße"), speaker_key("STRASSE"));
  EXPECT_NE(speaker_key("Anna"), speaker_key("Annabel"));
}

TEST(SpeakerKey, BytesThatAreNotUtf8StayDistinct) {
  // Neither byte can occur in UTF-8. If both became one replacement character, two different names
  // would share a key; the letters around them are still folded.
  EXPECT_NE(speaker_key("Bo\xff"), speaker_key("Bo\xfe"));
  EXPECT_EQ(speaker_key("BO\xff"), speaker_key("bo\xff"));
}

}  // namespace
}  // namespace vorlen
