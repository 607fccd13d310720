// The organiser never writes outside its output folder, never changes a file that
// was there before, never opens what is not a regular file, and says what it left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "batch/log_organiser.h"
#include "organiser_fixture.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::file_tree;
using test::FileTree;

// Every path below a folder with the content of its regular files: folders count too.
std::map<fs::path, std::string> everything_below(const fs::path& top) {
  std::map<fs::path, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    // A link to a file is recorded with its target's content, since is_regular_file() follows
    // links. A folder, a pipe or a dangling link gets an empty string, so its mere presence still
    // counts in a comparison.
    found[entry.path()] = entry.is_regular_file() ? test::read_file(entry.path()) : "";
  }
  return found;
}

class OrganiseSafely : public test::OrganiserTest {
 protected:
  // Checks that a run was refused and left everything as it was.
  void expect_refused(const std::string& reason) {
    // The snapshot covers the whole test folder, input and output alike, so a stray file on either
    // side shows up.
    const auto before = everything_below(dir.path());
    const std::string field = name_field;
    // One entry is planted here so that a refused run which cleared the memo or added to it would
    // change the size checked below.
    my_pathes = {{dir / "kept", dir / "kept"}};
    const OrganiseResult result = organise();
    // This leaves the helper before the empty optional is read below, but it does not end the
    // calling test.
    ASSERT_TRUE(result.refused);
    EXPECT_NE(result.refused->reason().find(reason), std::string::npos) << result.refused->what();
    EXPECT_EQ(everything_below(dir.path()), before);
    EXPECT_EQ(name_field, field);
    EXPECT_EQ(my_pathes.size(), 1u);
  }
};

const std::string day15 = "2023/01/15 10:00:00 (SAY) * ";

TEST_F(OrganiseSafely, ATypedNameThatIsNoFolderNameIsRefused) {
  log("log_bob_1.txt", day15 + "a\n");
  // The s suffix matters for "a\0b": as a plain C string it would end at the null and be tested as
  // "a".
  for (const std::string& typed : {"a/b"s, "..\\.."s, ".."s, "."s, "../up"s, "a\0b"s, "c:"s,
                                   "Bob."s, "  "s, "CON"s, "Nul.txt"s, "a\tb"s}) {
    name_field = typed;
    expect_refused("cannot be used as a character name");
  }
}

TEST_F(OrganiseSafely, AnOutputFolderInsideTheInputIsRefused) {
  log("log_bob_1.txt", day15 + "a\n");
  fs::create_directory(in / "sorted");
  // The link itself lies outside the input and only its target lies within, so comparing the paths
  // as text would not find it.
  fs::create_directory_symlink(in / "sorted", dir / "looks-outside");
  for (const fs::path& inside :
       {in, in / "sorted", in / "sorted" / ".." / "sorted", dir / "looks-outside"}) {
    out = inside;
    const auto before = everything_below(dir.path());
    const OrganiseResult result = organise();
    ASSERT_TRUE(result.refused) << inside;
    EXPECT_NE(result.refused->reason().find("inside"), std::string::npos);
    EXPECT_EQ(everything_below(dir.path()), before);
  }
}

TEST_F(OrganiseSafely, MissingFoldersAreRefused) {
  out = dir / "missing";
  expect_refused("output folder does not exist");
  // The output folder is put right again first, so that the second refusal can come from the input
  // alone.
  out = dir / "out";
  in = "";
  expect_refused("input folder does not exist");
}

TEST_F(OrganiseSafely, AnInputThatIsAFileWritesNothing) {
  log("log_bob_1.txt", day15 + "a\n");
  in = in / "log_bob_1.txt";
  const OrganiseResult result = organise();
  // Such an input is not refused: the run ends well with nothing filed, and the empty name_field
  // shows that no name was taken from log_bob_1.txt.
  EXPECT_TRUE(result.ok());
  EXPECT_TRUE(fs::is_empty(out));
  EXPECT_EQ(name_field, "");
}

TEST_F(OrganiseSafely, ABadNameInAFileNameSkipsThatFileOnly) {
  // On POSIX systems a backslash is an ordinary character of a file name, so this makes one file
  // directly in the input.
  log("log_a\\b_1.txt", day15 + "bad\n");
  log("sub/chat.txt", day15 + "nameless\n");
  log("sub/deeper/log_bob_1.txt", day15 + "good\n");
  const OrganiseResult result = organise();
  ASSERT_EQ(result.skipped.size(), 1u);
  EXPECT_EQ(result.skipped[0].path(), (in / "log_a\\b_1.txt").string());
  EXPECT_NE(result.skipped[0].reason().find("a\\b"), std::string::npos);
  EXPECT_FALSE(result.ok());
  // A file name without a character name is filed under the empty name: two underscores meet in
  // log__2023_01_15.log, and the year folder stands directly in the output.
  EXPECT_EQ(file_tree(out), (FileTree{{"log__manual_check.log", ""},
                                      {"2023/01/log__2023_01_15.log", day15 + "nameless\n"},
                                      {"log_bob_manual_check.log", ""},
                                      {"bob/2023/01/log_bob_2023_01_15.log", day15 + "good\n"}}));
  EXPECT_EQ(name_field, "bob");
}

#ifndef _WIN32  // a named pipe as POSIX systems make it
TEST_F(OrganiseSafely, WhatIsNoRegularFileIsLeftUnopenedAndListed) {
  log("log_bob_1.txt", day15 + "a\n");
  ASSERT_EQ(::mkfifo((in / "log_bob_pipe.txt").c_str(), 0666), 0);  // opening it would hang
  // The link's target does not exist, so it is not a regular file either and is the second of the
  // two entries expected.
  fs::create_symlink(dir / "nowhere", in / "log_bob_gone.txt");
  const OrganiseResult result = organise();
  ASSERT_EQ(result.skipped.size(), 2u);
  for (const FileError& skipped : result.skipped) {
    EXPECT_NE(skipped.reason().find("left unread"), std::string::npos) << skipped.what();
  }
  EXPECT_EQ(file_tree(out).at("bob/2023/01/log_bob_2023_01_15.log"), day15 + "a\n");
}
#endif

// The linked file is filed as ann, after the link, and not as zed, after its target. The linked
// folder adds no cat files, and neither link is an error.
TEST_F(OrganiseSafely, LinksToFilesAreReadUnderTheirOwnNameLinksToFoldersAreNot) {
  fs::create_directories(dir / "elsewhere" / "logs");
  test::write_file(dir / "elsewhere" / "log_zed.txt", day15 + "linked\n");
  test::write_file(dir / "elsewhere" / "logs" / "log_cat_1.txt", day15 + "not followed\n");
  fs::create_symlink(dir / "elsewhere" / "log_zed.txt", in / "log_ann_1.txt");
  fs::create_directory_symlink(dir / "elsewhere" / "logs", in / "logs");
  const OrganiseResult result = organise();
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(file_tree(out), (FileTree{{"log_ann_manual_check.log", ""},
                                      {"ann/2023/01/log_ann_2023_01_15.log", day15 + "linked\n"}}));
}

TEST_F(OrganiseSafely, TheRunNeverReadsBackWhatItWrites) {
  // The input lies inside the output, and a link in it leads to a file the run creates.
  in = out / "raw";
  // The fixture made only the earlier input folder; log() creates out/raw here and out/raw/sub
  // with the next file, which the link below needs.
  log("log_bob_1.txt", "undated\n" + day15 + "a\n");
  log("sub/log_bob_2.txt", "");
  // The link dangles until the run creates bob's manual-check file, so looking at the input before
  // the run could not tell where it leads. Were it read, "undated" would come back as input and
  // could be filed a second time.
  fs::create_symlink(out / "log_bob_manual_check.log", in / "sub" / "log_bob_3.txt");
  const OrganiseResult result = organise();
  ASSERT_EQ(result.skipped.size(), 1u);
  EXPECT_NE(result.skipped[0].reason().find("this run writes"), std::string::npos);
  EXPECT_EQ(test::read_file(out / "log_bob_manual_check.log"), "undated\n");
}

TEST_F(OrganiseSafely, AnOutputFolderThatCannotHoldTheTreeStopsTheRun) {
  log("log_ann_1.txt", day15 + "ann\n");
  log("sub/log_bob_1.txt", day15 + "bob\n");
  log("sub/sub/log_cat_1.txt", day15 + "cat\n");
  // A regular file under this name makes it impossible to create bob/2023/01.
  test::write_file(out / "bob", "a file where bob's folder goes");
  const OrganiseResult result = organise();
  ASSERT_TRUE(result.stopped);
  // The error names the month folder that was wanted, not the file that stands in its way.
  EXPECT_EQ(result.stopped->path(), (out / "bob" / "2023" / "01").string());
  const FileTree files = file_tree(out);
  EXPECT_EQ(files.at("bob"), "a file where bob's folder goes");
  // What was filed before the stop stays in the output; nothing is rolled back.
  EXPECT_EQ(files.at("ann/2023/01/log_ann_2023_01_15.log"), day15 + "ann\n");
  EXPECT_EQ(files.count("log_cat_manual_check.log"), 0u);  // stopped: cat was never read
}

}  // namespace
}  // namespace vorlen
