// vorlen-logs organise: the log organiser on the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/organise_tree_fixture.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;

using test::day15;

class OrganiseCommand : public test::OrganiseTree {
 protected:
  test::ProgramResult run(std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments{"organise", in.string(), out.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return test::run_program(program, arguments);
  }
};

TEST_F(OrganiseCommand, FilesTheLinesAndPrintsTheNames) {
  const auto result = run();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "Organised 2 files, 3 lines.\nCharacter names:\nbob\nann\n");
  EXPECT_EQ(result.err, "");  // no progress when standard error is no terminal
  EXPECT_EQ(read_file(out / "bob/2023/01/log_bob_2023_01_15.log"), day15 + "bob\n");
  EXPECT_EQ(read_file(out / "log_ann_manual_check.log"), "undated\n");
}

TEST_F(OrganiseCommand, AGivenNameFilesEverything) {
  const auto result = run({"--name", "Zed"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_file(out / "zed/2023/01/log_zed_2023_01_15.log"),
            day15 + "bob\n" + day15 + "ann\n");
}

// Runs a command with only standard input, output and error open and room for
// `room` more descriptors.
test::ProgramResult run_with_room_for(int room, const std::vector<std::string>& command) {
  const std::string script =
      "for fd in /proc/$$/fd/*; do n=${fd##*/}; "
      "if [ \"$n\" -gt 2 ]; then eval \"exec $n>&-\"; fi; done; "
      "exec /usr/bin/prlimit --nofile=" +
      std::to_string(3 + room) + " \"$@\"";
  std::vector<std::string> arguments{"-c", script, "bash"};
  arguments.insert(arguments.end(), command.begin(), command.end());
  return test::run_program("/bin/bash", arguments);
}

// The input, the one file written to at a time (a day file or a manual-check file), and
// two folders: the output folder, held for the whole run, and the folder a file is
// created in (or, on the way down to it, the one above). Within three files and two
// folders.
TEST_F(OrganiseCommand, NeverMoreThanThreeFilesAndTwoFoldersOpen) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer runtime needs descriptors of its own under the limit";
#endif
  fs::create_directory(in / "old" / "older");
  write_file(in / "old" / "older" / "log_Ann_2.txt", day15 + "a\n2023/01/16 b\n" + day15 + "c\n");
  const std::vector<std::string> command{program.string(), "organise", in.string(), out.string()};
  const auto result = run_with_room_for(4, command);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_file(out / "ann/2023/01/log_ann_2023_01_15.log"),
            day15 + "ann\n" + day15 + "a\n" + day15 + "c\n");
  EXPECT_EQ(read_file(out / "ann/2023/01/log_ann_2023_01_16.log"), "2023/01/16 b\n");
  // The limit holds: with room for three, the run cannot open the folders on the way.
  std::vector<std::string> again = command;
  again.push_back("--again");  // into the archive the run above left
  EXPECT_NE(run_with_room_for(3, again).err.find("Too many open files"), std::string::npos);
}

TEST_F(OrganiseCommand, AnUnreadableFileIsSkippedListedAndExitsOne) {
  write_file(in / "log_Cat_1.txt", day15 + "secret\n");
  fs::permissions(in / "log_Cat_1.txt", fs::perms::none);
  const auto result =
      test::run_program_unprivileged(program, {"organise", in.string(), out.string()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("skipped " + (in / "log_Cat_1.txt").string()), std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("Permission denied"), std::string::npos) << result.err;
  EXPECT_EQ(read_file(out / "ann/2023/01/log_ann_2023_01_15.log"), day15 + "ann\n");
  EXPECT_FALSE(fs::exists(out / "cat"));
}

TEST_F(OrganiseCommand, AWriteFailureStopsTheRunAndNamesTheFolder) {
  fs::create_directory(out / "bob");
  fs::permissions(out / "bob", fs::perms(0555));
  const auto result =
      test::run_program_unprivileged(program, {"organise", in.string(), out.string()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("stopped: " + (out / "bob/2023").string() +
                            ": cannot create the folder: Permission denied"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("Permission denied"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(out / "ann"));  // the run stopped before Ann's file
}

TEST_F(OrganiseCommand, RefusalsWriteNothing) {
  struct Refusal {
    std::vector<std::string> arguments;
    int exit_code;
    std::string message;
  };
  const std::vector<Refusal> refusals = {
      {{"organise", in.string(), (in / "old").string()}, 1, "lies inside it"},
      {{"organise", in.string(), (dir / "missing").string()}, 1, "does not exist"},
      {{"organise", (dir / "missing").string(), out.string()}, 1, "does not exist"},
      {{"organise", in.string(), out.string(), "--name", "../x"}, 2, "cannot be used"},
      {{"organise", in.string(), out.string(), "--name", std::string(240, 'x')}, 1, "too long"},
      {{"organise", in.string()}, 2, "OUTPUT_DIR"},
  };
  for (const Refusal& refusal : refusals) {
    const auto result = test::run_program(program, refusal.arguments);
    EXPECT_EQ(result.exit_code, refusal.exit_code) << testing::PrintToString(refusal.arguments);
    EXPECT_NE(result.err.find(refusal.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_TRUE(fs::is_empty(out));
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(in), {}), 3);
}

}  // namespace
}  // namespace vorlen
