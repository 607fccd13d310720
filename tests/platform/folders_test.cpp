/*
 * Checks work done one name at a time from an open folder: open_folder gives the first handle,
 * open_or_create_folder leads from a handle to the next level, and the last handle is used to
 * create or reopen files. A link met at one of these steps is refused with an error that names it.
 * The fixture keeps a second folder beside the output folder as the place the links lead to, so
 * anything that slipped through a link would show up there.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/file_error.h"
#include "support/temp_dir.h"

namespace vorlen::platform {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

// An output folder with a folder "outside" beside it, where nothing may appear.
class FolderRelative : public testing::Test {
 protected:
  // Declared first because out and outside are built from it during initialisation.
  TempDir dir;
  fs::path out = dir / "out";
  fs::path outside = dir / "outside";

  void SetUp() override {
    fs::create_directory(out);
    fs::create_directory(outside);
  }
  void expect_outside_empty() { EXPECT_TRUE(fs::is_empty(outside)); }

  // The message of the FileError that call throws, or a failure.
  template <typename Call>
  std::string error_of(Call call) {
    try {
      call();
    } catch (const FileError& error) {
      return error.what();
    }
    // FAIL cannot stand here: it returns without a value, and this function returns a string.
    ADD_FAILURE() << "no error";
    return {};
  }
};

TEST_F(FolderRelative, CreatesFoldersAndFilesBelowAndAppendsToThem) {
  const FolderHandle root = open_folder(out);
  // The handle for "bob" is a temporary that is gone after this statement, so year must work
  // without its parent's handle.
  const FolderHandle year = open_or_create_folder(open_or_create_folder(root, "bob"), "2023");
  EXPECT_EQ(year.path(), out / "bob" / "2023");
  std::optional<FileHandle> file = create_file_in(year, "day.log");
  ASSERT_TRUE(file);
  file->write_all("one\n", 4);
  file->close();
  EXPECT_FALSE(create_file_in(year, "day.log"));  // exists now
  // Reopening keeps what is there and writes after it, hence both lines below.
  FileHandle again = reopen_for_append_in(year, "day.log");
  again.write_all("two\n", 4);
  again.close();
  EXPECT_EQ(read_file(out / "bob" / "2023" / "day.log"), "one\ntwo\n");
  EXPECT_EQ(open_or_create_folder(root, "bob").info().identity,
            file_info(out / "bob")->identity);  // an existing folder is opened
}

TEST_F(FolderRelative, ALinkAtEveryDepthIsRefusedByName) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
  fs::create_symlink(outside, out / "bob");
  fs::create_directories(out / "ann" / "2023");
  fs::create_symlink(outside, out / "ann" / "2023" / "01");
  // The target of this link does not exist, so following it on creation would make day.log in
  // outside.
  fs::create_symlink(outside / "day.log", out / "ann" / "2023" / "new.log");
  // Gives the next link a real folder to lead to, beside the links to outside itself.
  fs::create_directory(outside / "x");
  fs::create_symlink(outside / "x", out / "ann" / "x");
  const FolderHandle root = open_folder(out);
  // The whole path is expected before the reason, so the message tells which folder on the way is
  // the link.
  EXPECT_NE(error_of([&] {
              open_or_create_folder(root, "bob");
            }).find((out / "bob").string() + ": is a link"),
            std::string::npos);
  const FolderHandle year = open_or_create_folder(open_or_create_folder(root, "ann"), "2023");
  EXPECT_NE(error_of([&] { open_or_create_folder(year, "01"); }).find("01: is a link"),
            std::string::npos);
  EXPECT_NE(error_of([&] { create_file_in(year, "new.log"); }).find("new.log: is a link"),
            std::string::npos);
  EXPECT_NE(error_of([&] { reopen_for_append_in(year, "new.log"); }).find("new.log: is a link"),
            std::string::npos);
  EXPECT_NE(error_of([&] {
              open_or_create_folder(open_or_create_folder(root, "ann"), "x");
            }).find("is a link"),
            std::string::npos);
  // The test made this folder itself, so it must go before the check for emptiness. remove throws
  // on a folder that is not empty, so a file created inside x would be noticed as well.
  fs::remove(outside / "x");
  expect_outside_empty();
}

TEST_F(FolderRelative, TheOutputFolderItselfMustNotBeALink) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
  fs::create_symlink(outside, dir / "link");
  // The link leads to a real folder and is refused all the same. make_path_safe, by contrast,
  // accepts an output folder reached through a link.
  EXPECT_NE(error_of([&] { open_folder(dir / "link"); }).find("is a link"), std::string::npos);
  EXPECT_THROW(open_folder(dir / "missing"), FileError);
}

TEST_F(FolderRelative, AFileWhereAFolderBelongsIsAnError) {
  write_file(out / "bob", "a file");
  const FolderHandle root = open_folder(out);
  EXPECT_THROW(open_or_create_folder(root, "bob"), FileError);
  // The file in the way is neither replaced nor changed.
  EXPECT_EQ(read_file(out / "bob"), "a file");
}

TEST_F(FolderRelative, NameLengthLimitOfTheOpenFolder) {
  const FolderHandle root = open_folder(out);
  const std::size_t limit = name_length_limit(root);
  // Asking through the handle and through the path must give the same number.
  EXPECT_EQ(limit, name_length_limit(out));
  // A name of exactly the limit is accepted; one byte more, below, is an error.
  EXPECT_TRUE(create_file_in(root, std::string(limit, 'a')));
  EXPECT_THROW(create_file_in(root, std::string(limit + 1, 'b')), FileError);
}

}  // namespace
}  // namespace vorlen::platform
