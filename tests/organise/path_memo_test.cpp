/*
 * Checks which path make_path_safe gives a log below an output folder, and how the memo passed
 * along keeps that choice for later calls. The fixture's safe() fills in one output folder and one
 * memo, so the calls of a test share state until the memo is cleared or a path is forgotten. The
 * cases then change what stands on disk: taken names, blocked or linked folders, and names at the
 * limit of length. Errors are checked for their type or text and for what they leave behind.
 */
#include "organise/path_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_error.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::write_file;

class MakePathSafe : public testing::Test {
 protected:
  // Members are initialised in the order they are declared: out is built from dir, and wanted from
  // out, so this order must stay.
  TempDir dir;
  PathMemo memo;
  fs::path out = dir / "out";
  fs::path wanted = out / "bob" / "2023" / "01" / "log_bob_2023_01_15.log";

  void SetUp() override { fs::create_directory(out); }
  fs::path numbered(int n) const {
    return wanted.parent_path() / ("log_bob_2023_01_15_" + std::to_string(n) + ".log");
  }
  fs::path safe(const fs::path& path) { return make_path_safe(out, path, memo); }
};

TEST_F(MakePathSafe, AFreePathIsItselfAndItsFolderIsCreated) {
  EXPECT_EQ(safe(wanted), wanted);
  EXPECT_TRUE(fs::is_directory(wanted.parent_path()));
  EXPECT_FALSE(fs::exists(wanted));  // only the folder: the caller creates the file
  EXPECT_EQ(memo.at(wanted), wanted);
  EXPECT_EQ(safe(out / "log_bob_manual_check.log"), out / "log_bob_manual_check.log");
}

TEST_F(MakePathSafe, AnythingStandingThereTakesTheName) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
  fs::create_directories(wanted.parent_path());
  write_file(wanted, "first run");
  EXPECT_EQ(safe(wanted), numbered(1));

  // With the memo kept, the next call would repeat the answer above without a look at the disk.
  memo.clear();
  fs::create_directory(numbered(1));
  // A check that follows links would call this name free. Here the file, the folder at _1 and the
  // links at _2 and _3 all count as taken, so _4 is the first free name.
  fs::create_symlink(dir / "nowhere", numbered(2));  // a dangling link
  fs::create_symlink(wanted, numbered(3));
  EXPECT_EQ(safe(wanted), numbered(4));
}

TEST_F(MakePathSafe, TheMemoAnswersTheSameAfterTheFileIsWritten) {
  const fs::path used = safe(wanted);
  write_file(used, "written by this run");
  EXPECT_EQ(safe(wanted), used);
  // Once forgotten, the path is looked up on disk again, where the file written above now holds
  // the plain name.
  forget_path(wanted, memo);
  EXPECT_EQ(safe(wanted), numbered(1));
}

TEST_F(MakePathSafe, AFolderThatCannotBeCreatedIsAnError) {
  write_file(out / "bob", "a file where the folder should be");
  try {
    safe(wanted);
    FAIL() << "no error";
  } catch (const FileError& error) {
    // The error names the folder that failed, not the log that was asked for.
    EXPECT_EQ(error.path(), (out / "bob").string());
    EXPECT_NE(error.reason().find("cannot open the folder"), std::string::npos) << error.what();
  }
  // A failed call must leave no entry, or a later call would be given a path whose folder does not
  // exist.
  EXPECT_TRUE(memo.empty());
}

// A link at any folder on the way is an error that names it, and nothing appears
// where it leads; the output folder itself may be reached through a link.
TEST_F(MakePathSafe, ALinkInsideTheOutputFolderIsNeverFollowed) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
  const fs::path elsewhere = dir / "elsewhere";
  for (const fs::path& link : {out / "bob", out / "bob" / "2023", wanted.parent_path()}) {
    SCOPED_TRACE(link);
    // remove_all deletes a link itself and not what it leads to, so elsewhere outlives the round.
    fs::remove_all(out / "bob");
    fs::create_directories(link.parent_path());
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, link);
    try {
      safe(wanted);
      // FAIL would return from the test here; ADD_FAILURE lets the loop go on to the deeper links.
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), link.string());
      EXPECT_NE(error.reason().find("is a link"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_TRUE(memo.empty());
  }
  fs::remove_all(out / "bob");
  fs::create_directory_symlink(out, dir / "out-link");
  // The answer keeps the spelling through the link, while the folder appears in the real output
  // folder.
  EXPECT_EQ(make_path_safe(dir / "out-link", dir / "out-link" / "bob" / "x.log", memo),
            dir / "out-link" / "bob" / "x.log");
  EXPECT_TRUE(fs::is_directory(out / "bob"));
}

TEST_F(MakePathSafe, APathOutsideTheOutputFolderIsAnError) {
  // The last two begin with the output folder as text, but their dots lead out of it:
  // out/a/../../x.log is x.log beside out.
  for (const fs::path& outside :
       {dir / "x.log", out / ".." / "x.log", out / "a" / ".." / ".." / "x.log"}) {
    EXPECT_THROW(safe(outside), FileError) << outside;
  }
  EXPECT_TRUE(fs::is_empty(out));
}

// The name to use must fit its folder: the wanted one, or the numbered one beside it.
TEST_F(MakePathSafe, ANameLongerThanTheFolderAllowsIsNameTooLong) {
  const std::size_t limit = platform::name_length_limit(out);
  // Exactly at the limit: with 255, 251 letters and the 4 of ".log". Adding "_1" would make 257.
  const fs::path longest = out / (std::string(limit - 4, 'a') + ".log");
  EXPECT_EQ(safe(longest), longest);
  write_file(longest, "taken");
  memo.clear();
  EXPECT_THROW(safe(longest), NameTooLong);  // aaa_1.log would be too long
  EXPECT_THROW(safe(out / (std::string(limit - 3, 'a') + ".log")), NameTooLong);
  // Here a folder on the way is too long, not the file name.
  EXPECT_THROW(safe(out / std::string(limit + 1, 'b') / "x.log"), NameTooLong);
  EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), 1);  // only the longest
}

}  // namespace
}  // namespace vorlen
