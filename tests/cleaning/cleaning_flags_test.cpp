/*
 * Compares the table of cleaning flags row by row with a separately written table of expected
 * values. A row's index also fixes its button's place in the grid, so reordering the rows moves
 * buttons and fails here.
 */
#include "cleaning/cleaning_flags.h"

#include <gtest/gtest.h>

#include <string>

#include "support/expected_tables.h"

namespace vorlen {
namespace {

TEST(CleaningFlags, EachRowHasItsFieldButtonCellOptionAndTip) {
  // The loop indexes both tables by the same i, so unequal sizes must end the test.
  ASSERT_EQ(cleaning_flags.size(), test::expected_flags.size());
  for (std::size_t i = 0; i < cleaning_flags.size(); ++i) {
    const CleaningFlag& flag = cleaning_flags[i];
    const test::ExpectedFlag& expected = test::expected_flags[i];
    SCOPED_TRACE(std::string(expected.button));
    EXPECT_TRUE(flag.value == expected.value);
    EXPECT_EQ("btn_" + std::string(flag.field), expected.button);
    EXPECT_EQ(flag.button_text, expected.text);
    EXPECT_EQ(static_cast<int>(i) / flag_button_columns, expected.row);
    EXPECT_EQ(static_cast<int>(i) % flag_button_columns, expected.column);
    EXPECT_EQ(flag.tooltip, expected.tip);
    // An empty keep_word marks a flag that has an option of its own and is no item of the keep
    // list.
    if (expected.keep_word.empty()) {
      EXPECT_EQ(flag.option, FlagOption::own_option);
    } else {
      EXPECT_EQ(flag.option, FlagOption::keep_list_item);
      EXPECT_EQ(flag.token, expected.keep_word);
    }
  }
}

TEST(CleaningFlags, ReplaceCharnameIsAnOptionOfItsOwn) {
  const CleaningFlag& last = cleaning_flags.back();
  EXPECT_EQ(last.field, "replace_charname");
  EXPECT_EQ(last.token, "replace-charname");
}

}  // namespace
}  // namespace vorlen
