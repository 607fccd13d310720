// What only Windows has: names that are UTF-16, spellings that differ in case or in
// 8.3 short names, paths longer than the old 260-character limit.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/folder_entries.h"
#include "platform/folders.h"
#include "platform/path_utf8.h"
#include "support/temp_dir.h"

namespace vorlen::platform {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

// Gives the 8.3 spelling of an existing path, or an empty path if there is none to be had. The
// call returns 0 on failure and, if the buffer is too small, the size it needs, so a length of
// MAX_PATH or more means the buffer holds no usable result. On success the length leaves out the
// final null, and resize cuts the buffer to the name alone.
fs::path short_name_of(const fs::path& path) {
  std::wstring buffer(MAX_PATH, L'\0');
  const DWORD length = ::GetShortPathNameW(path.c_str(), buffer.data(), MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  buffer.resize(length);
  return fs::path(buffer);
}

TEST(WindowsIdentity, OneFileThroughCaseDotsSlashesShortNameAndHardLink) {
  TempDir dir;
  fs::create_directory(dir / "Long Folder Name");
  const fs::path file = dir / "Long Folder Name" / "Chat Log.txt";
  write_file(file, "x");
  ASSERT_TRUE(::CreateHardLinkW((dir / "hard.txt").c_str(), file.c_str(), nullptr));
  const auto identity = file_identity(file);
  ASSERT_TRUE(identity);
  // The same file in other letter case, with dot components, with forward slashes and under its
  // hard link. A comparison of the path texts would take these for different files.
  std::vector<fs::path> spellings = {
      dir / "LONG FOLDER NAME" / "chat log.TXT",
      dir / "." / "Long Folder Name" / ".." / "Long Folder Name" / "Chat Log.txt",
      fs::path(dir.path().generic_wstring() + L"/Long Folder Name/Chat Log.txt"),
      dir / "hard.txt",
  };
  // An empty result only drops this spelling; the others are still checked.
  if (const fs::path short_name = short_name_of(file); !short_name.empty()) {
    spellings.push_back(short_name);
  }
  for (const fs::path& spelling : spellings) {
    EXPECT_EQ(file_identity(spelling), identity) << path_to_utf8(spelling);
  }
  write_file(dir / "other.txt", "x");
  EXPECT_NE(file_identity(dir / "other.txt"), identity);
  EXPECT_EQ(file_identity(dir / "missing.txt"), std::nullopt);
}

TEST(WindowsNames, NamesOutsideTheLocalCodePageRoundTripAsUtf8) {
  TempDir dir;
  const FolderHandle out = open_folder(dir.path());
  // Names with an accented Latin letter, in Cyrillic, and with a character that takes two UTF-16
  // units, so a conversion that treats units as characters would fail on the last.
  for (const std::string name : {"\xC3\x89lise",
                                 "\xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0"
                                 "\xD0\xB2",
                                 "\xF0\x90\x90\xB7"}) {
    const FolderHandle folder = open_or_create_folder(out, name);
    std::optional<FileHandle> file = create_file_in(folder, "log_" + name + ".log");
    ASSERT_TRUE(file) << name;
    file->write_all("hi\n", 3);
    file->close();
    // Built through char8_t strings, which the standard library defines as UTF-8, and not through
    // path_from_utf8, so a fault there cannot hide in both sides of the comparison.
    const fs::path expected =
        dir.path() / fs::path(std::u8string(name.begin(), name.end())) /
        fs::path(u8"log_" + std::u8string(name.begin(), name.end()) + u8".log");
    EXPECT_EQ(read_file(expected), "hi\n") << name;
    EXPECT_EQ(path_from_utf8(path_to_utf8(expected)), expected);
    EXPECT_EQ(folder.path(), expected.parent_path());
    EXPECT_FALSE(create_file_in(folder, "log_" + name + ".log")) << "created twice: " << name;
  }
}

// A name is taken by a file, a folder or a file held open without sharing, in any
// case of its letters (the system compares names without case); a free name stays free.
TEST(WindowsNames, NameTakenInSeesEveryEntryInAnyCase) {
  TempDir dir;
  const FolderHandle out = open_folder(dir.path());
  const std::string elise = "\xC3\x89lise.log";
  write_file(dir.path() / path_from_utf8(elise), "x");
  fs::create_directory(dir.path() / "folder");
  write_file(dir.path() / "held.log", "x");
  // A share mode of 0 makes other attempts to open the file for reading fail while this handle
  // lives. The name must count as taken even so, which a check that simply opens the file could
  // not tell.
  const HANDLE held = ::CreateFileW((dir.path() / "held.log").c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The second name differs from the first in the case of its accented letter too, so folding only
  // ASCII letters would not be enough.
  for (const std::string& name : {elise, std::string("\xC3\xA9LISE.LOG"), std::string("folder"),
                                  std::string("FOLDER"), std::string("held.log")}) {
    EXPECT_TRUE(name_taken_in(out, name)) << name;
  }
  ::CloseHandle(held);
  // The last two merely begin with a taken name; the whole name has to match.
  for (const std::string name : {"free.log", "\xC3\x89lise.log_1", "folder_1"}) {
    EXPECT_FALSE(name_taken_in(out, name)) << name;
  }
}

TEST(WindowsNames, ANameThatIsNoPlainComponentIsRefused) {
  TempDir dir;
  const FolderHandle out = open_folder(dir.path());
  // A separator would make two components out of one name, and the dots stand for the folder
  // itself or its parent, which would lead away from the open folder.
  for (const std::string name : {"a\\b", "a/b", "..", "."}) {
    EXPECT_THROW(create_file_in(out, name), FileError) << name;
    EXPECT_THROW(open_or_create_folder(out, name), FileError) << name;
  }
}

TEST(WindowsPaths, LongerThanTheOldLimitStillWork) {
  TempDir dir;
  fs::path deep = dir.path();
  const std::string segment(60, 'd');
  // Six segments of 60 letters with their separators add 366 characters, enough to pass the old
  // limit wherever the temporary folder lies.
  for (int i = 0; i < 6; ++i) deep /= segment;
  ASSERT_GT(deep.native().size(), 300u);
  FolderHandle folder = open_folder(dir.path());
  // The old handle serves as the parent in the call and is replaced only when the deeper one has
  // been returned.
  for (int i = 0; i < 6; ++i) folder = open_or_create_folder(folder, segment);
  const fs::path target = deep / "day.log";
  // The folders were made through handles; from here on the full long path is given to the
  // functions that take paths.
  std::optional<FileHandle> file = open_for_append(target, true);
  ASSERT_TRUE(file);
  file->write_all("old\n", 4);
  file->close();
  EXPECT_FALSE(open_for_append(target, true));

  TemporaryFile temporary = create_temporary_beside(target);
  temporary.handle.write_all("new\n", 4);
  temporary.handle.close();
  // Both files are closed by now. Windows can refuse to replace or rename a file that is still
  // open.
  replace_file(temporary.path, target);
  FileHandle input = open_input(target);
  char buffer[16] = {};
  // The read is an argument, so it has filled the buffer before the string is built, and its count
  // sets the length.
  EXPECT_EQ(std::string(buffer, input.read(buffer, sizeof buffer)), "new\n");
  EXPECT_EQ(file_info(target)->size, 4u);
  EXPECT_GE(name_length_limit(folder), 255u);
}

TEST(WindowsErrors, TheSystemsOwnWordsWithoutLineBreak) {
  TempDir dir;
  try {
    open_input(dir / "missing.txt");
    FAIL() << "a missing file opened";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), path_to_utf8(dir / "missing.txt"));
    const std::string prefix = "cannot open for reading: ";
    // Something must follow the prefix, since the wording of the system depends on its language
    // and cannot be compared.
    ASSERT_GT(error.reason().size(), prefix.size());
    EXPECT_EQ(error.reason().substr(0, prefix.size()), prefix);
    // Windows ends its message texts with a line break by default, which would split the error
    // line.
    EXPECT_EQ(error.reason().find_first_of("\r\n"), std::string::npos);
  }
}

TEST(WindowsFiles, ReadOnlyIsTheOnePermissionKept) {
  TempDir dir;
  TemporaryFile temporary = create_temporary_beside(dir / "out.txt");
  // Leaving out owner_write is what marks the file read-only; the second call shows that the mark
  // can be taken off again through the same open handle.
  temporary.handle.set_permissions(fs::perms::owner_read);
  EXPECT_EQ(temporary.handle.info().permissions & fs::perms::owner_write, fs::perms::none);
  temporary.handle.set_permissions(fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_NE(temporary.handle.info().permissions & fs::perms::owner_write, fs::perms::none);
}

}  // namespace
}  // namespace vorlen::platform
