/*
 * Checks how make_path_safe() turns a wanted path into a free one, creating the folder but not the
 * file. Without a memo entry the disk decides, and a taken name gets _1, _2 and so on before the
 * extension. With an entry the earlier answer holds, even once the file exists, until the entry is
 * forgotten.
 */
#include "batch/path_memo.h"

#include <gtest/gtest.h>

#include "cleaning/file_error.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::write_file;

class MakePathSafe : public testing::Test {
 protected:
  TempDir dir;
  PathMemo memo;
  fs::path wanted = dir / "bob" / "2023" / "01" / "log_bob_2023_01_15.log";
  fs::path numbered(int n) const {
    return wanted.parent_path() / ("log_bob_2023_01_15_" + std::to_string(n) + ".log");
  }
};

TEST_F(MakePathSafe, AFreePathIsItselfAndItsFolderIsCreated) {
  EXPECT_EQ(make_path_safe(wanted, memo), wanted);
  EXPECT_TRUE(fs::is_directory(wanted.parent_path()));
  EXPECT_FALSE(fs::exists(wanted));  // only the folder: the caller creates the file
  EXPECT_EQ(memo.at(wanted), wanted);
}

TEST_F(MakePathSafe, AnythingStandingThereTakesTheName) {
  fs::create_directories(wanted.parent_path());
  write_file(wanted, "first run");
  EXPECT_EQ(make_path_safe(wanted, memo), numbered(1));

  // The memo would go on answering _1, so it is emptied to have the disk looked at again. The
  // file, the folder and the two links then take the plain name and 1 to 3, which leaves 4.
  memo.clear();
  fs::create_directory(numbered(1));
  fs::create_symlink(dir / "nowhere", numbered(2));  // a dangling link
  fs::create_symlink(wanted, numbered(3));
  EXPECT_EQ(make_path_safe(wanted, memo), numbered(4));
}

TEST_F(MakePathSafe, TheMemoAnswersTheSameAfterTheFileIsWritten) {
  const fs::path used = make_path_safe(wanted, memo);
  write_file(used, "written by this run");
  EXPECT_EQ(make_path_safe(wanted, memo), used);
  forget_path(wanted, memo);
  EXPECT_EQ(make_path_safe(wanted, memo), numbered(1));
}

TEST_F(MakePathSafe, AFolderThatCannotBeCreatedIsAnError) {
  write_file(dir / "bob", "a file where the folder should be");
  try {
    make_path_safe(wanted, memo);
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), wanted.parent_path().string());
    EXPECT_NE(error.reason().find("cannot create the folder"), std::string::npos);
  }
  // A failed call must leave no entry, or a later call could be given a path without a folder.
  EXPECT_TRUE(memo.empty());
}

}  // namespace
}  // namespace vorlen
