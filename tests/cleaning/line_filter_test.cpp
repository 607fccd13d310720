/*
 * Checks how a selection becomes a list of channel tags and how such a list decides which log
 * lines are kept. The first tests switch on table rows by index and compare what build_tag_list()
 * returns, in content and order. The later ones hand ready-made tag lists to LineFilter and ask
 * keeps() about single lines. The two halves are thus tested apart and meet only in the spelling
 * of the tags.
 */
#include "cleaning/line_filter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/expected_tables.h"
#include "support/log_lines.h"

namespace vorlen {
namespace {

// Each index must lie inside the table. The braces start every flag at false, so just the listed
// rows are on, and naming a row twice changes nothing.
ChannelSelection channels(std::initializer_list<std::size_t> indices) {
  ChannelSelection selection{};
  for (std::size_t i : indices) selection[i] = true;
  return selection;
}

SystemSelection categories(std::initializer_list<std::size_t> indices) {
  SystemSelection selection{};
  for (std::size_t i : indices) selection[i] = true;
  return selection;
}

// Row positions, which have to follow the table order: the loops below take the rows before EMOTES
// (0 to 11) as plain channels and start the coded categories at 1, right after SYS.
constexpr std::size_t SAY = 0, SHOUT = 1, DYN4 = 11, EMOTES = 12, SYSTEM = 13;
constexpr std::size_t SYS = 0, XP = 3, ZON = 7, R2_INVITE = 31;

// Both lists run backwards, yet the tags come out by rising index: channels 0, 1, 11, 12, then
// categories 0, 7, 31. SYSTEM adds no tag of its own; "(SYSTEM)" comes from SYS.
TEST(BuildTagList, FollowsTableOrderWhateverTheSelectionOrder) {
  EXPECT_EQ(build_tag_list(channels({SYSTEM, EMOTES, DYN4, SHOUT, SAY}),
                           categories({R2_INVITE, ZON, SYS})),
            (std::vector<std::string>{"(SAY)", "(SHOUT)", "(DYN4)", "(SAY/EMT)", "(SYSTEM)",
                                      "(SYSTEM/ZON)", "(SYSTEM/R2_INVITE)"}));
}

// Each plain channel selects "(" + its name + ")", EMOTES "(SAY/EMT)"; with SYSTEM, SYS
// selects "(SYSTEM)" and every other category "(SYSTEM/" + its code + ")".
TEST(BuildTagList, EachRowAloneSelectsItsOwnTag) {
  for (std::size_t i = 0; i < EMOTES; ++i) {
    const std::string name(test::expected_channels[i].name);
    EXPECT_EQ(build_tag_list(channels({i}), categories({})),
              std::vector<std::string>{"(" + name + ")"});
  }
  EXPECT_EQ(build_tag_list(channels({EMOTES}), categories({})),
            std::vector<std::string>{"(SAY/EMT)"});
  EXPECT_EQ(build_tag_list(channels({SYSTEM}), categories({SYS})),
            std::vector<std::string>{"(SYSTEM)"});
  for (std::size_t i = 1; i < test::expected_categories.size(); ++i) {
    const std::string code(test::expected_categories[i].code);
    EXPECT_EQ(build_tag_list(channels({SYSTEM}), categories({i})),
              std::vector<std::string>{"(SYSTEM/" + code + ")"});
  }
}

TEST(BuildTagList, CategoriesCountOnlyWhileSystemIsSelected) {
  EXPECT_EQ(build_tag_list(channels({SAY}), categories({SYS, XP})),
            std::vector<std::string>{"(SAY)"});
  // SYSTEM without a category yields an empty list, and LineFilter keeps every line when its list
  // is empty.
  EXPECT_TRUE(build_tag_list(channels({SYSTEM}), categories({})).empty());
}

TEST(BuildTagList, InitialSelection) {
  const CleaningOptions initial = CleaningOptions::initial();
  EXPECT_EQ(build_tag_list(initial.chan_toggle, initial.sys_toggle),
            (std::vector<std::string>{"(SAY)", "(SHOUT)", "(SAY/EMT)", "(SYSTEM/ZON)"}));
}

struct FilterCase {
  const char* what;
  std::vector<std::string> tags;
  std::string line;
  bool kept;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << c.what;
}

class LineFilterCases : public testing::TestWithParam<FilterCase> {};

TEST_P(LineFilterCases, KeepsOnlyLinesHoldingATag) {
  const FilterCase& c = GetParam();
  EXPECT_EQ(LineFilter(c.tags).keeps(c.line), c.kept) << c.what;
}

using test::TS;

// The closing parenthesis tells "(SAY)" from "(SAY/EMT)" and "(SYSTEM)" from "(SYSTEM/XP)". A tag
// counts wherever it stands, so a "(TELL)" line that quotes "(SAY)" is kept.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineFilterCases,
    testing::Values(
        FilterCase{"say", {"(SAY)"}, TS + "(SAY) * hi", true},
        FilterCase{"emote is not say", {"(SAY)"}, TS + "(SAY/EMT) * waves", false},
        FilterCase{"tag inside the message", {"(SAY)"}, TS + "(TELL) * I said (SAY) once", true},
        FilterCase{"only emotes", {"(SAY/EMT)"}, TS + "(SAY/EMT) * waves", true},
        FilterCase{"only emotes, say", {"(SAY/EMT)"}, TS + "(SAY) * hi", false},
        FilterCase{"SYS category", {"(SYSTEM)"}, TS + "(SYSTEM) * Welcome", true},
        FilterCase{"SYS category, XP line", {"(SYSTEM)"}, TS + "(SYSTEM/XP) * +10", false},
        FilterCase{"second tag matches", {"(SAY)", "(SYSTEM/ZON)"}, TS + "(SYSTEM/ZON) * x", true},
        FilterCase{"tag cut by line end", {"(SAY)"}, TS + "(SAY", false},
        FilterCase{"empty list keeps all", {}, "anything at all", true},
        FilterCase{"empty list keeps empty", {}, "", true},
        FilterCase{"empty line", {"(SAY)"}, "", false}));

// Many tags, some given twice, share one table: each is found, and text that is
// not quite one of them is not.
TEST(LineFilter, FindsEachOfManyTagsAndNothingElse) {
  std::vector<std::string> tags;
  for (int i = 0; i < 300; ++i) tags.push_back("(T" + std::to_string(i) + ")");
  tags.emplace_back("(T7)");
  tags.emplace_back("(SAY)");
  const LineFilter filter(tags);
  for (int i = 0; i < 300; ++i) {
    const std::string tag = "(T" + std::to_string(i) + ")";
    EXPECT_TRUE(filter.keeps(TS + tag + " * hi")) << tag;
    EXPECT_FALSE(filter.keeps(TS + "(U" + std::to_string(i) + ") * hi")) << tag;
    // Numbers 300 to 599 look like listed tags but are not in the list.
    EXPECT_FALSE(filter.keeps(TS + "(T" + std::to_string(i + 300) + ") * hi")) << tag;
  }
  EXPECT_TRUE(filter.keeps(TS + "(SAY) * hi"));
  // Two tags begin here, but neither reaches its closing parenthesis.
  EXPECT_FALSE(filter.keeps(TS + "(SAY * hi (T"));
}

}  // namespace
}  // namespace vorlen
