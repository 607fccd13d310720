/*
 * Compares the channel and category tables row by row with the expected tables, order included,
 * and pins the two channel indexes that have names of their own.
 */
#include "cleaning/channel_tables.h"

#include <gtest/gtest.h>

#include "support/expected_tables.h"

namespace vorlen {
namespace {

TEST(ChannelTable, HoldsTheFourteenChannelsInButtonOrder) {
  // The sizes must agree before the loop, which uses one index for both tables.
  ASSERT_EQ(channel_names.size(), test::expected_channels.size());
  for (std::size_t i = 0; i < channel_names.size(); ++i) {
    EXPECT_EQ(channel_names[i].name, test::expected_channels[i].name) << "row " << i;
    EXPECT_EQ(channel_names[i].description, test::expected_channels[i].tip) << "row " << i;
  }
}

TEST(ChannelTable, EmotesAndSystemAreTheLastTwoRows) {
  // Rows count from 0, so the last two of fourteen are 12 and 13.
  EXPECT_EQ(emotes_channel_index, 12u);
  EXPECT_EQ(system_channel_index, 13u);
}

TEST(CategoryTable, HoldsTheThirtyTwoCodesWithTheirDescriptions) {
  ASSERT_EQ(system_info_categories.size(), test::expected_categories.size());
  for (std::size_t i = 0; i < system_info_categories.size(); ++i) {
    EXPECT_EQ(system_info_categories[i].code, test::expected_categories[i].code) << "row " << i;
    EXPECT_EQ(system_info_categories[i].description, test::expected_categories[i].description)
        << "row " << i;
  }
}

}  // namespace
}  // namespace vorlen
