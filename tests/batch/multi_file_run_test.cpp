/*
 * Tests a run over several inputs on real files in a temporary folder. One group asks, before
 * anything is written, which outputs would overwrite an input and which inputs share an output.
 * The other drives run_multi_file with a callback that records or stops the steps, and checks how
 * the name passes from file to file through name_field.
 */
#include "batch/multi_file_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::write_file;

class MultiFileRun : public testing::Test {
 protected:
  TempDir dir;
  void SetUp() override {
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    // log_x.txt stands in both folders so that outputs can collide; plain.txt has no "log_" and so
    // gives no name of its own.
    for (const char* name : {"a/log_x.txt", "b/log_x.txt", "a/log_y.txt", "b/plain.txt"}) {
      write_file(dir / name, "2023/01/15 12:34:56 (SAY) * hi\n");
    }
  }
  std::string path(const char* relative) const { return (dir / relative).string(); }
};

TEST_F(MultiFileRun, AnOutputThatIsAnInputOfTheListIsRefusedNamingBoth) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
  fs::create_symlink(dir / "b", dir / "b_link");
  // The second input reaches b/log_x.txt through the link, so comparing path texts would not show
  // that it is the first input's output.
  const std::vector<std::string> inputs = {path("a/log_x.txt"), path("b_link/log_x.txt"),
                                           path("a/log_y.txt")};
  // One entry for each input, in the same order; an empty one means the file may be cleaned.
  const auto refusals = output_refusals(inputs, path("b"));
  ASSERT_EQ(refusals.size(), 3u);
  ASSERT_TRUE(refusals[0]);
  EXPECT_EQ(refusals[0]->what(), inputs[0] + ": its output " + path("b/log_x.txt") +
                                     " is also an input of this list (" + inputs[1] +
                                     "); it was not cleaned, so that that log is not overwritten");
  ASSERT_TRUE(refusals[1]);  // b_link/log_x.txt would be written over itself
  EXPECT_EQ(refusals[1]->path(), path("b/log_x.txt"));
  EXPECT_NE(refusals[1]->reason().find("input file itself"), std::string::npos);
  EXPECT_FALSE(refusals[2]);  // b/log_y.txt does not exist: nothing to lose
}

TEST_F(MultiFileRun, AnEarlierInputAsOutputIsRefusedToo) {
  // b/plain.txt is read first; a/plain.txt (a hard link to it) writes b/plain.txt.
  fs::create_hard_link(dir / "b" / "plain.txt", dir / "a" / "plain.txt");
  // The first input would be written over itself, and the second over the first, even though that
  // one has been read by then.
  const std::vector<std::string> inputs = {path("b/plain.txt"), path("a/plain.txt")};
  const auto refusals = output_refusals(inputs, path("b"));
  EXPECT_TRUE(refusals[0]);
  EXPECT_TRUE(refusals[1]);
  // Nothing stands at out/log_x.txt, so there is nothing to refuse.
  EXPECT_TRUE(output_refusals({path("a/log_x.txt")}, path("out"))[0] == std::nullopt);
}

TEST_F(MultiFileRun, OutputsSharedByTwoInputs) {
  const std::vector<std::string> inputs = {
      path("a/log_x.txt"), path("a/log_y.txt"), path("b/log_x.txt"), "", "", path("b/log_x.txt")};
  using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
  // Inputs 0, 2 and 5 all go to log_x.txt; each later one is paired with the first, so there is no
  // {2, 5}. The two empty paths make no pair.
  EXPECT_EQ(shared_outputs(inputs, "out"), (Pairs{{0, 2}, {0, 5}}));
}

TEST_F(MultiFileRun, GivesEachFileItsFieldsInOrderAndChainsTheName) {
  std::string name_field = "start";
  std::vector<MultiFileStep> steps;
  run_multi_file({path("b/plain.txt"), path("a/log_x.txt"), path("b/plain.txt")}, "out", "",
                 name_field, [&](const MultiFileStep& step) {
                   steps.push_back(step);
                   return true;
                 });
  ASSERT_EQ(steps.size(), 3u);
  // plain.txt names nobody, so the starting name stays; log_x.txt then sets "x", which the third
  // step keeps.
  EXPECT_EQ(steps[0].fields.charname, "start");
  EXPECT_EQ(steps[1].fields.charname, "x");
  EXPECT_EQ(steps[2].fields.charname, "x");
  EXPECT_EQ(steps[2].fields.output, (fs::path("out") / "plain.txt").string());
  EXPECT_EQ(steps[2].number, 3u);
  EXPECT_EQ(steps[2].count, 3u);
  // The last name is also left in the caller's variable.
  EXPECT_EQ(name_field, "x");
}

TEST_F(MultiFileRun, TheCallbackCanStopTheRun) {
  std::string name_field;
  int calls = 0;
  // The first call makes calls 1, and 1 < 1 is false, so the run ends at the first file.
  run_multi_file({path("a/log_x.txt"), path("a/log_y.txt")}, "out", "", name_field,
                 [&](const MultiFileStep&) { return ++calls < 1; });
  EXPECT_EQ(calls, 1);
  // The field was empty before: the first file's name is stored even though its callback stopped
  // the run, and log_y.txt never sets "y".
  EXPECT_EQ(name_field, "x");
}

}  // namespace
}  // namespace vorlen
