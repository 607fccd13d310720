/*
 * Runs short logs through a SceneFilter line by line and compares which lines it keeps with a list
 * of flags, one per line. range() and words() build options with only the time limits or only the
 * words set, and kept_lines() feeds a fresh filter in log order. The order matters, because a line
 * without a timestamp takes its place in time from the stamped line before it, so the filter
 * carries state from call to call. The last tests join it with a LineFilter and check fold_case()
 * by itself.
 */
#include "cleaning/scene_filter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "cleaning/line_filter.h"
#include "cleaning/unicode_case.h"

namespace vorlen {
namespace {

// An evening that runs over midnight, with a message that ran over two lines.
const std::vector<std::string> evening = {
    "2023/01/15 23:29:59 (SAY) * Ann says: early",
    "2023/01/15 23:30:00 (SAY) * Ann says: start",
    "2023/01/15 23:59:30 (SAY) * Bob says: a long message",
    "that ran over a second line",
    "2023/01/16 00:10:00 (SHOUT) * Ann shouts: after midnight",
    "2023/01/16 00:30:59 (SAY) * Bob says: last",
    "2023/01/16 00:31:00 (SAY) * Ann says: too late",
    "and its second line",
};

std::vector<bool> kept_lines(const SceneOptions& options, const std::vector<std::string>& lines) {
  SceneFilter filter(options);
  std::vector<bool> kept;
  for (const std::string& line : lines) kept.push_back(filter.keeps(line));
  return kept;
}

SceneOptions range(std::string_view from, std::string_view to) {
  SceneOptions options;
  // An empty string leaves the limit unset, so that end stays open. RangeEnd decides how a limit
  // without seconds is completed: as a start 23:30 means 23:30:00, as an end it means 23:30:59.
  if (!from.empty()) options.from = parse_time_limit(from, RangeEnd::from);
  if (!to.empty()) options.to = parse_time_limit(to, RangeEnd::to);
  return options;
}

TEST(SceneFilterRange, KeepsTheRangeAcrossMidnightWithTheLinesThatFollowALine) {
  // Both limits belong to the range: 23:30:00 is kept, and so is 00:30:59, the last second of the
  // end's minute, while 23:29:59 and 00:31:00 fall just outside. The unstamped lines go with the
  // line above them, index 3 kept and index 7 dropped.
  EXPECT_EQ(kept_lines(range("2023/01/15 23:30", "2023/01/16 00:30"), evening),
            (std::vector<bool>{false, true, true, true, true, true, false, false}));
}

TEST(SceneFilterRange, OpenEnds) {
  EXPECT_EQ(kept_lines(range("2023/01/16 00:00", ""), evening),
            (std::vector<bool>{false, false, false, false, true, true, true, true}));
  EXPECT_EQ(kept_lines(range("", "2023/01/15 23:59:29"), evening),
            (std::vector<bool>{true, true, false, false, false, false, false, false}));
  EXPECT_EQ(kept_lines(SceneOptions{}, evening), std::vector<bool>(evening.size(), true));
}

TEST(SceneFilterRange, ARangeThatHoldsNoLineKeepsNothing) {
  EXPECT_EQ(kept_lines(range("2023/01/17", "2023/01/18"), evening),
            std::vector<bool>(evening.size(), false));
  EXPECT_EQ(kept_lines(range("2023/01/15 23:30:01", "2023/01/15 23:30:02"), evening),
            std::vector<bool>(evening.size(), false));
}

TEST(SceneFilterRange, LinesBeforeTheFirstTimestampAreOutOfAnyRange) {
  const std::vector<std::string> lines = {"no time yet", "2023/01/15 23:40:00 (SAY) * x"};
  // Even a start years before the log does not let the unstamped line in, since no earlier line
  // gives it a time. Without limits it is kept.
  EXPECT_EQ(kept_lines(range("2000/01/01", ""), lines), (std::vector<bool>{false, true}));
  EXPECT_EQ(kept_lines(SceneOptions{}, lines), (std::vector<bool>{true, true}));
}

TEST(SceneFilterRange, ARangeThatEndsBeforeItStartsIsRefused) {
  try {
    SceneFilter filter(range("2023/01/16 00:30", "2023/01/15 23:30"));
    FAIL() << "an inverted range was taken";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(),
                 "the time range starts at 2023/01/16 00:30:00, after its end at "
                 "2023/01/15 23:30:59");
  }
  // The same text twice is no inverted range: it spans the minute from 23:30:00 to 23:30:59.
  EXPECT_NO_THROW(SceneFilter(range("2023/01/15 23:30", "2023/01/15 23:30")));
}

SceneOptions words(std::vector<std::string> contains) {
  SceneOptions options;
  options.contains = std::move(contains);
  return options;
}

TEST(SceneFilterWords, KeepLinesHoldingOneOfTheWordsWhateverTheCase) {
  const std::vector<std::string> lines = {
      "2023/01/15 20:00:00 (SAY) * Ann says: meet me on the straße",
      "2023/01/15 20:00:01 (SAY) * Bob says: ΣΊΣΥΦΟΣ was here",
      "2023/01/15 20:00:02 (SAY) * @{FF8F}Bj@{EEEF}ørn says: hi",
      "2023/01/15 20:00:03 (SAY) * Bob says: caf\xE9 and nothing else",
      "2023/01/15 20:00:04 (SAY) * Bob says: ok",
  };
  EXPECT_EQ(kept_lines(words({"STRASSE"}), lines),
            (std::vector<bool>{true, false, false, false, false}));
  // One matching word is enough. Index 1 needs both Σ and the final ς to fold to σ, and index 2
  // needs the colour code inside the name skipped, or it would be cut in two.
  EXPECT_EQ(kept_lines(words({"σίσυφος", "BJØRN"}), lines),
            (std::vector<bool>{false, true, true, false, false}));
  EXPECT_EQ(kept_lines(words({"CAF\xE9"}), lines),
            (std::vector<bool>{false, false, false, true, false}));
}

TEST(SceneFilterWords, AreSoughtInTheMessageNotInTheTimestampTagOrColours) {
  const std::vector<std::string> lines = {
      "2023/01/15 20:00:00 (SAY) * @{FFFF}Ann says: hello",
      "2023/01/15 20:00:01 (SAY) * Ann says: I say ff at 20:00",
  };
  EXPECT_EQ(kept_lines(words({"SAYS:"}), lines), (std::vector<bool>{true, true}));
  EXPECT_EQ(kept_lines(words({"(say)"}), lines), (std::vector<bool>{false, false}));
  EXPECT_EQ(kept_lines(words({"ff"}), lines), (std::vector<bool>{false, true}));
  EXPECT_EQ(kept_lines(words({"2023/01/15"}), lines), (std::vector<bool>{false, false}));
}

// A line without a timestamp continues a message: all of it is the message's text.
TEST(SceneFilterWords, AreSoughtInTheWholeOfALineThatContinuesAMessage) {
  const std::vector<std::string> lines = {
      "2023/01/15 20:00:00 (SAY) * Ann says: a list",
      "tea * @{FFFF}cake",
      "2023/01/15 20:00:01 (SAY) tea * bread",
  };
  // At index 1 the word counts although it stands before the * marker; at index 2 it stands
  // between the tag and the marker, which is no part of the message.
  EXPECT_EQ(kept_lines(words({"TEA"}), lines), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(kept_lines(words({"cake"}), lines), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(kept_lines(words({"ff"}), lines), (std::vector<bool>{false, false, false}));
}

// The range follows every line of the log, also those that the channel filter
// drops: the last line below goes with the SHOUT line before it, out of the range.
TEST(SceneFilter, CombinesWithTheChannelFilterWhenFedEveryLine) {
  std::vector<std::string> lines = evening;
  lines.insert(lines.begin() + 6, {"2023/01/16 00:31:00 (SHOUT) * Bob shouts: late",
                                   "Bob also says (SAY) hello, late too"});
  SceneOptions options = range("2023/01/15 23:30", "2023/01/16 00:30");
  options.contains = {"SAYS"};
  SceneFilter scene(options);
  const LineFilter channels({"(SAY)"});
  std::vector<bool> kept;
  for (const std::string& line : lines) {
    // in_range() must see every line, so it is called before the && below can skip anything.
    // Behind channels.keeps() it would miss the SHOUT line of 00:31:00, and the unstamped line
    // after it would still count as in range, following Bob's 00:30:59.
    const bool in_scene = scene.in_range(line);
    kept.push_back(in_scene && channels.keeps(line) && scene.holds_a_word(line));
  }
  EXPECT_EQ(kept,
            (std::vector<bool>{false, true, true, false, false, true, false, false, false, false}));
  SceneFilter same(options);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // keeps() stands first for the same reason: it follows the time as well, and && would skip it
    // on lines the channel filter drops.
    EXPECT_EQ(same.keeps(lines[i]) && channels.keeps(lines[i]), kept[i]) << lines[i];
  }
}

TEST(FoldCase, FullUnicodeFoldingKeepsEscapedBytes) {
  EXPECT_EQ(fold_case("Straße STRASSE"), "strasse strasse");
  EXPECT_EQ(fold_case("ΣΊΣΥΦΟΣ σίσυφος"), "σίσυφοσ σίσυφοσ");
  EXPECT_EQ(fold_case("ÅNGSTRÖM 😀 İ"), "ångström 😀 i̇");
  EXPECT_EQ(fold_case("\xED\xB3\xA9X"), "\xED\xB3\xA9x");  // the escaped byte E9
  EXPECT_EQ(fold_case(""), "");
}

}  // namespace
}  // namespace vorlen
