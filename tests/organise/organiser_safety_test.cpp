// The organiser never writes outside its output folder, never changes a file that
// was there before, never opens what is not a regular file, and says what it left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "organise/log_organiser.h"
#include "organiser_fixture.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::day15;
using test::file_tree;
using test::FileTree;

// Every path below a folder with the content of its regular files: folders count too.
std::map<fs::path, std::string> everything_below(const fs::path& top) {
  std::map<fs::path, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    found[entry.path()] = entry.is_regular_file() ? test::read_file(entry.path()) : "";
  }
  return found;
}

class OrganiseSafely : public test::OrganiserTest {
 protected:
  // Checks that a run was refused and left everything as it was.
  void expect_refused(const std::string& reason) {
    const auto before = everything_below(dir.path());
    const std::string field = name_field;
    my_pathes = {{dir / "kept", dir / "kept"}};
    const OrganiseResult result = organise();
    ASSERT_TRUE(result.refused);
    EXPECT_NE(result.refused->reason().find(reason), std::string::npos) << result.refused->what();
    EXPECT_EQ(everything_below(dir.path()), before);
    EXPECT_EQ(name_field, field);
    EXPECT_EQ(my_pathes.size(), 1u);
  }
};

TEST_F(OrganiseSafely, ATypedNameThatIsNoFolderNameIsRefused) {
  log("log_bob_1.txt", day15 + "a\n");
  for (const std::string& typed : {"a/b"s, "..\\.."s, ".."s, "."s, "../up"s, "a\0b"s, "c:"s,
                                   "Bob."s, "  "s, "CON"s, "Nul.txt"s, "a\tb"s}) {
    name_field = typed;
    expect_refused("cannot be used as a character name");
  }
}

TEST_F(OrganiseSafely, AnOutputFolderInsideTheInputIsRefused) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
  log("log_bob_1.txt", day15 + "a\n");
  fs::create_directory(in / "sorted");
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
  out = dir / "out";
  in = "";
  expect_refused("input folder does not exist");
}

TEST_F(OrganiseSafely, AnInputThatIsAFileWritesNothing) {
  log("log_bob_1.txt", day15 + "a\n");
  in = in / "log_bob_1.txt";
  const OrganiseResult result = organise();
  ASSERT_TRUE(result.refused);  // said so, not "organised 0 files"
  EXPECT_EQ(result.refused->path(), in.string());
  EXPECT_NE(std::string(result.refused->what()).find("the input is not a folder"),
            std::string::npos);
  EXPECT_TRUE(fs::is_empty(out));
  EXPECT_EQ(name_field, "");
}

// A file name that gives a character name which cannot name files: that file is
// skipped, the name still goes into the name field, so the nameless files filed
// under it are skipped too; the next named file is organised, and the nameless
// files after it go under its name.
struct UnusableName {
  std::string name;
  std::string reason;
};

TEST_F(OrganiseSafely, AnUnusableNameSkipsItsFileAndTheNamelessFilesFiledUnderIt) {
  const std::vector<UnusableName> cases = {
#ifndef _WIN32  // on Windows "\\" separates folders, so no file name holds one
      {"a\\b", "must not hold"},
#endif
      {"..", "must not hold"},
      {std::string(235, 'x'), "too long"},
      {std::string(240, 'X'), "too long"},
  };
  for (const UnusableName& unusable : cases) {
    SCOPED_TRACE(unusable.name);
    fs::remove_all(in);
    fs::remove_all(out);
    fs::create_directories(out);
    name_field.clear();
    const std::string bad_file = "log_" + unusable.name + "_1.txt";
    log(bad_file, day15 + "bad\n");
    log("sub/chat.txt", day15 + "nameless\n");
    log("sub/deeper/log_bob_1.txt", day15 + "good\n");
    log("sub/deeper/deepest/chat.txt", day15 + "bob's too\n");
    const OrganiseResult result = organise();
    ASSERT_EQ(result.skipped.size(), 2u);
    EXPECT_EQ(result.skipped[0].path(), (in / bad_file).string());
    EXPECT_EQ(result.skipped[1].path(), (in / "sub" / "chat.txt").string());
    for (const FileError& skipped : result.skipped) {
      EXPECT_NE(skipped.reason().find("\"" + unusable.name + "\""), std::string::npos);
      EXPECT_NE(skipped.reason().find(unusable.reason), std::string::npos) << skipped.what();
    }
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(file_tree(out), (FileTree{{"log_bob_manual_check.log", ""},
                                        {"bob/2023/01/log_bob_2023_01_15.log",
                                         day15 + "good\n" + day15 + "bob's too\n"}}));
    EXPECT_EQ(name_field, "bob");
    EXPECT_EQ(result.done.files, 2u);
  }
}

// NAME_MAX is POSIX; Windows counts its limit in UTF-16 units and has no such macro.
#ifdef NAME_MAX
TEST_F(OrganiseSafely, TheLongestUsableNameFillsTheNameLimit) {
  const std::string longest(NAME_MAX - std::string("log__manual_check.log").size(), 'x');
  log("log_" + longest + "_1.txt", "undated\n" + day15 + "a\n");
  const OrganiseResult result = organise();
  EXPECT_TRUE(result.ok()) << (result.skipped.empty() ? "" : result.skipped[0].what());
  EXPECT_EQ(file_tree(out),
            (FileTree{{"log_" + longest + "_manual_check.log", "undated\n"},
                      {longest + "/2023/01/log_" + longest + "_2023_01_15.log", day15 + "a\n"}}));
}
#endif

#ifndef _WIN32  // a named pipe as POSIX systems make it
TEST_F(OrganiseSafely, WhatIsNoRegularFileIsLeftUnopenedAndListed) {
  log("log_bob_1.txt", day15 + "a\n");
  ASSERT_EQ(::mkfifo((in / "log_bob_pipe.txt").c_str(), 0666), 0);  // opening it would hang
  fs::create_symlink(dir / "nowhere", in / "log_bob_gone.txt");
  const OrganiseResult result = organise();
  ASSERT_EQ(result.skipped.size(), 2u);
  for (const FileError& skipped : result.skipped) {
    EXPECT_NE(skipped.reason().find("left unread"), std::string::npos) << skipped.what();
  }
  EXPECT_EQ(file_tree(out).at("bob/2023/01/log_bob_2023_01_15.log"), day15 + "a\n");
}
#endif

TEST_F(OrganiseSafely, LinksToFilesAreReadUnderTheirOwnNameLinksToFoldersAreNot) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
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
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
  // The input lies inside the output, and a link in it leads to a file the run creates.
  in = out / "raw";
  log("log_bob_1.txt", "undated\n" + day15 + "a\n");
  log("sub/log_bob_2.txt", "");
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
  test::write_file(out / "bob", "a file where bob's folder goes");
  const OrganiseResult result = organise();
  ASSERT_TRUE(result.stopped);
  EXPECT_EQ(result.stopped->path(), (out / "bob").string());
  const FileTree files = file_tree(out);
  EXPECT_EQ(files.at("bob"), "a file where bob's folder goes");
  EXPECT_EQ(files.at("ann/2023/01/log_ann_2023_01_15.log"), day15 + "ann\n");
  EXPECT_EQ(files.count("log_cat_manual_check.log"), 0u);  // stopped: cat was never read
}

// Replaces a file the run created with a link to a file outside, once the run has
// moved on to its next input file.
class SwapForLink : public OrganiseObserver {
 public:
  SwapForLink(fs::path file, fs::path target)
      : file_(std::move(file)), target_(std::move(target)) {}
  void file_started(const fs::path& /*file*/) override {
    if (++started_ != 2) return;
    fs::remove(file_);
    fs::create_symlink(target_, file_);
  }

 private:
  fs::path file_;
  fs::path target_;
  int started_ = 0;
};

// A link met anywhere inside the output folder, at the character, year or month
// folder or at a file the run created, stops the run with an error naming it, and
// nothing is written where it leads.
TEST_F(OrganiseSafely, ALinkInsideTheOutputFolderStopsTheRunAndIsNeverFollowed) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
  const fs::path elsewhere = dir / "elsewhere";
  const fs::path day_file = out / "bob" / "2023" / "01" / "log_bob_2023_01_15.log";
  for (const fs::path& link :
       {out / "bob", out / "bob" / "2023", out / "bob" / "2023" / "01", day_file}) {
    SCOPED_TRACE(link);
    fs::remove_all(out);
    fs::remove_all(elsewhere);
    fs::create_directories(out);
    fs::create_directories(elsewhere);
    test::write_file(elsewhere / "log_bob_2023_01_15.log", "the player's own file\n");
    log("log_bob_1.txt", day15 + "first\n");
    log("sub/log_bob_2.txt", day15 + "second\n");
    SwapForLink swap(day_file, elsewhere / "log_bob_2023_01_15.log");
    if (link != day_file) {
      fs::create_directories(link.parent_path());
      fs::create_directory_symlink(elsewhere, link);
    }
    name_field.clear();
    const OrganiseResult result = organise(&swap);
    ASSERT_TRUE(result.stopped);
    EXPECT_EQ(result.stopped->path(), link.string());
    EXPECT_NE(result.stopped->reason().find("is a link"), std::string::npos)
        << result.stopped->what();
    EXPECT_EQ(file_tree(elsewhere),
              (FileTree{{"log_bob_2023_01_15.log", "the player's own file\n"}}));
  }
}

TEST_F(OrganiseSafely, TheOutputFolderItselfMayBeALink) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
  log("log_bob_1.txt", day15 + "a\n");
  fs::create_directory_symlink(out, dir / "out-link");
  out = dir / "out-link";
  const OrganiseResult result = organise();
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(file_tree(dir / "out"),
            (FileTree{{"log_bob_manual_check.log", ""},
                      {"bob/2023/01/log_bob_2023_01_15.log", day15 + "a\n"}}));
  EXPECT_EQ(my_pathes.count(out / "log_bob_manual_check.log"), 1u);
}

}  // namespace
}  // namespace vorlen
