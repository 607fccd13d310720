/*
 * Fixes edit distance as the number of single-character edits, and the suggestion as the closest
 * option or nullopt when none is near.
 */
#include "cli/suggest.h"

#include <gtest/gtest.h>

namespace vorlen::cli {
namespace {

TEST(EditDistance, CountsInsertionsDeletionsAndSubstitutions) {
  EXPECT_EQ(edit_distance("clean", "clean"), 0u);
  EXPECT_EQ(edit_distance("clen", "clean"), 1u);
  EXPECT_EQ(edit_distance("organize", "organise"), 1u);
  EXPECT_EQ(edit_distance("", "abc"), 3u);
  // k to s, e to i, and a g added: three edits.
  EXPECT_EQ(edit_distance("kitten", "sitting"), 3u);
}

TEST(ClosestMatch, SuggestsOnlyWhatIsNearOrShortened) {
  const std::vector<std::string> options = {"--channels", "--system", "--keep", "--name"};
  EXPECT_EQ(closest_match("--channel", options), "--channels");
  // Distance alone would not decide this: --chan is 4 edits from --channels but also from --keep.
  // It is a prefix of --channels only.
  EXPECT_EQ(closest_match("--chan", options), "--channels");
  EXPECT_EQ(closest_match("--sytem", options), "--system");
  EXPECT_EQ(closest_match("--frobnicate", options), std::nullopt);
  EXPECT_EQ(closest_match("x", {"clean", "organise"}), std::nullopt);
}

}  // namespace
}  // namespace vorlen::cli
