// Lines the organiser cannot file by day go to the manual-check file, and the run
// goes on with everything else.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "batch/log_organiser.h"
#include "organiser_fixture.h"

namespace vorlen {
namespace {

using test::file_tree;
using test::FileTree;

class OrganiseFaults : public test::OrganiserTest {};

#ifdef _WIN32
constexpr std::size_t name_max = 255;  // NTFS, in UTF-16 code units
#else
constexpr std::size_t name_max = NAME_MAX;
#endif

TEST_F(OrganiseFaults, ADateTooLongForAFileNameGoesToTheManualCheckFile) {
  // "log_bob_" Y "_01_15.log": the longest year that still gives a file name.
  const std::string longest(name_max - std::string("log_bob__01_15.log").size(), '7');
  const std::string too_long = longest + "7";
  log("log_bob_1.txt", "2023/01/15 a\n" + too_long + "/01/15 b\nc\n" + longest + "/01/15 d\n");
  log("more/log_ann_1.txt", "2023/01/15 ann\n");
  const OrganiseResult result = organise();
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.done.lines, 5u);
  EXPECT_EQ(file_tree(out), (FileTree{{"log_bob_manual_check.log", too_long + "/01/15 b\n"},
                                      {"bob/2023/01/log_bob_2023_01_15.log", "2023/01/15 a\nc\n"},
                                      {"bob/" + longest + "/01/log_bob_" + longest + "_01_15.log",
                                       longest + "/01/15 d\n"},
                                      {"log_ann_manual_check.log", ""},
                                      {"ann/2023/01/log_ann_2023_01_15.log", "2023/01/15 ann\n"}}));
}

}  // namespace
}  // namespace vorlen
