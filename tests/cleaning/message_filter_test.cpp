/*
 * Feeds lines to MessageFilter and checks which it keeps. The filter carries state: a timestamped
 * line is judged by its channel tag and becomes the head, and the lines after it without a
 * timestamp share its verdict, so lines must be given in log order. The tests cover whole
 * sequences, resuming from a given head, following a head that is judged later, and how long a
 * head stays readable.
 */
#include "cleaning/message_filter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/log_lines.h"

namespace vorlen {
namespace {

using test::TS;

// The lines of a log in order, each with whether the filter must keep it.
using KeptLines = std::vector<std::pair<std::string, bool>>;

struct MessageCase {
  const char* what;
  std::vector<std::size_t> channels;  // indices into channel_names
  KeptLines lines;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
  *os << c.what;
}

// Starts from default options, not the initial selection, so just the given rows are on. An empty
// list leaves no channel on, which the filter takes as keeping every line.
CleaningOptions selecting(const std::vector<std::size_t>& channels) {
  CleaningOptions options;
  for (const std::size_t i : channels) options.chan_toggle[i] = true;
  return options;
}

// Positions of SAY and TELL in channel_names. They have to follow that table, or the cases below
// would select other channels than their lines are tagged with.
constexpr std::size_t say_row = 0, tell_row = 5;

class MessageFilterCases : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageFilterCases, KeepsTheRestOfAMessageWithItsFirstLine) {
  const MessageCase& c = GetParam();
  // Holding a copy of the head must not change a verdict. The strings of the case outlive the
  // filter, so its head stays readable when it is not copied.
  for (const bool copy_heads : {false, true}) {
    // Each pass needs a new filter: a TELL head left from the first pass would drop the opening
    // "(SAY) a line cut from its head", which must be kept.
    MessageFilter filter(selecting(c.channels), copy_heads);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(filter.keeps(c.lines[i].first), c.lines[i].second)
          << c.what << ", line " << i << ": " << c.lines[i].first;
    }
  }
}

// In the second case "(SAY)" inside a continuation counts for nothing, because the TELL head has
// already decided; the empty line that follows a SAY head is a continuation like others and is
// kept. In the fourth, a time without seconds makes no new head, so its SAY tag is not looked at.
INSTANTIATE_TEST_SUITE_P(
    Selections, MessageFilterCases,
    testing::Values(MessageCase{"rest after a kept line is kept",
                                {say_row},
                                {{TS + "(SAY) * Ann says: first part", true},
                                 {"and this is the second part", true},
                                 {"and a third", true}}},
                    MessageCase{"rest after a dropped line is dropped, even holding a tag",
                                {say_row},
                                {{TS + "(TELL) * Bob tells you: psst", false},
                                 {"the rest, with (SAY) in it", false},
                                 {TS + "(SAY) * Ann says: hi", true},
                                 {"", true}}},
                    MessageCase{"before any timestamped line, the tags decide",
                                {say_row},
                                {{"(SAY) a line cut from its head", true},
                                 {"a bare line", false},
                                 {TS + "(TELL) * Bob tells you: psst", false},
                                 {"(SAY) now it goes with the TELL line", false}}},
                    MessageCase{"a line whose time is cut short continues the message",
                                {say_row},
                                {{TS + "(TELL) * Bob tells you: psst", false},
                                 {"2023/01/15 12:34 (SAY) * not a whole timestamp", false}}},
                    MessageCase{"no channel selected keeps every line",
                                {},
                                {{"bare", true}, {TS + "(TELL) * x", true}, {"rest", true}}},
                    MessageCase{"several channels",
                                {say_row, tell_row},
                                {{TS + "(TELL) * Bob tells you: one", true},
                                 {"rest of one", true},
                                 {TS + "(SHOUT) * Cy shouts: two", false},
                                 {"rest of two", false}}}));

// A block's lines go on after the last timestamped line of the blocks before it.
TEST(MessageFilter, ResumesAfterTheHeadOfTheBlockBefore) {
  struct Case {
    const char* what;
    std::string head;
    std::string first_line;
    bool kept;
  };
  const Case cases[] = {
      {"after a kept head", TS + "(SAY) * Ann says: one", "rest", true},
      {"after a dropped head", TS + "(TELL) * Bob tells you: two", "rest (SAY)", false},
      {"after no head: the tags", "", "(SAY) rest", true},
      {"after no head, no tag", "", "rest", false},
      {"a timestamped first line is judged alone", TS + "(TELL) * x", TS + "(SAY) * y", true},
  };
  for (const Case& c : cases) {
    MessageFilter filter(selecting({say_row}));
    // If this SAY head survived, a bare "rest" would be kept. The case with no head and no tag
    // expects false, so resume_after has to replace the head even when it is given an empty one.
    filter.keeps(TS + "(SAY) * what came before is forgotten");
    filter.resume_after(c.head);
    EXPECT_EQ(filter.keeps(c.first_line), c.kept) << c.what;
    // A timestamped first line becomes the new head; otherwise the head stays what resume_after
    // was given, which may be empty.
    EXPECT_EQ(filter.head(), begins_with_timestamp(c.first_line) ? c.first_line : c.head) << c.what;
  }
}

// A head followed without a verdict is judged when a continuation asks, and once.
TEST(MessageFilter, HeadFollowedWithoutAVerdictIsJudgedWhenAsked) {
  MessageFilter filter(selecting({say_row}));
  const std::string kept_head = TS + "(SAY) * Ann says: one";
  const std::string dropped_head = TS + "(TELL) * Bob tells you: two";
  filter.follow_head(kept_head);
  // The first question judges the SAY head, and the second must get the same answer from the
  // verdict already reached.
  EXPECT_TRUE(filter.keeps_continuation("rest"));
  EXPECT_TRUE(filter.keeps_continuation("more rest"));
  filter.follow_head(dropped_head);
  // The new head has to discard the verdict of the one before. The tag in the continuation does
  // not help it, since the TELL head decides.
  EXPECT_FALSE(filter.keeps_continuation("rest (SAY)"));
  EXPECT_EQ(filter.head(), dropped_head);
}

// Copied, the head outlives the line it was read from.
TEST(MessageFilter, CopiedHeadOutlivesItsLine) {
  MessageFilter filter(selecting({say_row}), true);
  std::string line = TS + "(SAY) * Ann says: one";
  // The expected text is kept apart because line itself is overwritten below.
  const std::string head = line;
  filter.keeps(line);
  // The new text has the same length and fits the storage the string already has, so a head that
  // merely pointed into line would now read as a row of x.
  line.assign(line.size(), 'x');
  EXPECT_EQ(filter.head(), head);
  EXPECT_TRUE(filter.keeps("the rest"));
  // A copy holds a head of its own.
  auto original = std::make_unique<MessageFilter>(filter);
  const MessageFilter copy = *original;
  // The original is destroyed before the copy is asked, so a head that still pointed into the
  // original would refer to freed storage.
  original.reset();
  EXPECT_EQ(copy.head(), head);
}

}  // namespace
}  // namespace vorlen
