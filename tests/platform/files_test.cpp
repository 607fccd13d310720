/*
 * Checks the file operations that work on whole paths: identity and information, opening for
 * reading or appending, temporary files, replacement, link resolution and the limit on name
 * length. The tests build real files and links in a temporary folder and look at the disk
 * afterwards as well as at the returned values. A temporary file goes through a fixed course: it
 * is created beside its target, written, closed and then moved over the target. Queries answer a
 * missing path with an empty result, while failed opens are mostly reported as a FileError that
 * carries a path and a reason.
 */
#include "platform/files.h"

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

// Reads until read returns 0, the sign of the end. The buffer is deliberately smaller than the
// texts read: the 18 bytes of "line one\nline two\n" need at least three calls, so the joining of
// pieces is tested too.
std::string read_all(FileHandle& file) {
  std::string text;
  char buffer[7];
  while (const std::size_t count = file.read(buffer, sizeof buffer)) text.append(buffer, count);
  return text;
}

TEST(FileIdentity, SameFileThroughEverySpellingLinkAndHardLink) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
  TempDir dir;
  const fs::path file = dir / "log.txt";
  write_file(file, "x");
  fs::create_directory(dir / "sub");
  fs::create_symlink(file, dir / "link.txt");
  fs::create_hard_link(file, dir / "hard.txt");
  const std::optional<FileIdentity> identity = file_identity(file);
  ASSERT_TRUE(identity);
  for (const fs::path& other :
       {dir / "sub" / ".." / "." / "log.txt", dir / "link.txt", dir / "hard.txt"}) {
    EXPECT_EQ(file_identity(other), identity) << other;
  }
  // Opening through the link must give the identity of the file behind it, so that a handle and a
  // path can be compared.
  FileHandle open = open_input(dir / "link.txt");
  EXPECT_EQ(open.info().identity, *identity);
  // Same content but a different file: identity does not depend on what is inside.
  write_file(dir / "copy.txt", "x");
  EXPECT_NE(file_identity(dir / "copy.txt"), identity);
}

TEST(FileIdentity, NothingForAMissingPathOrABrokenLink) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
  TempDir dir;
  fs::create_symlink(dir / "gone", dir / "broken");
  EXPECT_FALSE(file_info(dir / "missing"));
  // The link itself exists, but the query follows it and finds nothing.
  EXPECT_FALSE(file_info(dir / "broken"));
  EXPECT_FALSE(file_info(dir / "missing" / "below"));
}

TEST(FileInfo, KindSizeAndPermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "checks POSIX permission bits and /dev/null";
#endif
  TempDir dir;
  write_file(dir / "a.txt", "hello");
  // Set outright, because the permissions of a new file depend on the umask of the process.
  fs::permissions(dir / "a.txt",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::optional<FileInfo> info = file_info(dir / "a.txt");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->kind, FileKind::regular);
  EXPECT_EQ(info->size, 5u);
  EXPECT_EQ(info->permissions,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(file_info(dir.path())->kind, FileKind::directory);
  EXPECT_EQ(file_info("/dev/null")->kind, FileKind::other);
}

TEST(OpenInput, ReadsARegularFileAndRefusesTheRest) {
#ifdef _WIN32
  GTEST_SKIP() << "checks /dev/null and a POSIX error text";
#endif
  TempDir dir;
  write_file(dir / "a.txt", "line one\nline two\n");
  FileHandle file = open_input(dir / "a.txt");
  EXPECT_EQ(read_all(file), "line one\nline two\n");
  // Both of these exist and could be opened by the system; it is their kind that gets them
  // refused.
  EXPECT_THROW(open_input(dir.path()), FileError);
  EXPECT_THROW(open_input("/dev/null"), FileError);
  try {
    open_input(dir / "missing");
    FAIL() << "a missing file opened";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), (dir / "missing").string());
    EXPECT_EQ(error.reason(), "cannot open for reading: No such file or directory");
  }
}

TEST(TemporaryFile, NamedForWhatItIsAndCreatedBesideTheTarget) {
  TempDir dir;
  const fs::path target = dir / "out.txt";
  TemporaryFile first = create_temporary_beside(target);
  // Made while the first one still exists, so the two names for one target must differ.
  TemporaryFile second = create_temporary_beside(target);
  EXPECT_NE(first.path, second.path);
  EXPECT_EQ(first.path.parent_path(), dir.path());
  const std::string name = first.path.filename().string();
  // rfind with position 0 looks only at the start, which makes this a test for a prefix.
  EXPECT_EQ(name.rfind(".out.txt.vorlen-partial-", 0), 0u) << name;
  EXPECT_EQ(file_info(first.path)->size, 0u);
  EXPECT_FALSE(fs::exists(target));
}

TEST(TemporaryFile, MissingFolderIsAnErrorNamingTheTarget) {
  TempDir dir;
  try {
    create_temporary_beside(dir / "missing" / "out.txt");
    FAIL() << "created in a missing folder";
  } catch (const FileError& error) {
    // The caller knows only the target, so the error names that and not the temporary name.
    EXPECT_EQ(error.path(), (dir / "missing" / "out.txt").string());
  }
}

TEST(ReplaceFile, TakesThePlaceOfTheTargetInOneStep) {
#ifdef _WIN32
  GTEST_SKIP() << "checks POSIX permission bits";
#endif
  TempDir dir;
  const fs::path target = dir / "out.txt";
  write_file(target, "old");
  TemporaryFile temporary = create_temporary_beside(target);
  // Content and permissions are complete and the handle is closed before the replacement, so the
  // target's name passes from the whole old file to the whole new one.
  temporary.handle.write_all("new text", 8);
  temporary.handle.set_permissions(fs::perms::owner_read | fs::perms::owner_write);
  temporary.handle.close();
  replace_file(temporary.path, target);
  EXPECT_EQ(read_file(target), "new text");
  EXPECT_FALSE(fs::exists(temporary.path));
  // The permissions come along with the temporary file.
  EXPECT_EQ(file_info(target)->permissions, fs::perms::owner_read | fs::perms::owner_write);
  // A replacement that fails must leave the target as it was.
  EXPECT_THROW(replace_file(dir / "missing", target), FileError);
  EXPECT_EQ(read_file(target), "new text");
}

TEST(ResolveLinks, FollowsRelativeAndAbsoluteLinksToTheFile) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
  TempDir dir;
  fs::create_directories(dir / "a" / "b");
  write_file(dir / "a" / "b" / "real.txt", "x");
  // A relative link counts from the folder that holds it: from a/rel, b/real.txt means
  // a/b/real.txt. Resolving it against the current folder would miss the file.
  fs::create_symlink("b/real.txt", dir / "a" / "rel");
  fs::create_symlink(dir / "a" / "rel", dir / "abs");
  // Both sides are made canonical because the path of the temporary folder may itself contain
  // links.
  EXPECT_EQ(fs::canonical(resolve_links(dir / "abs")), fs::canonical(dir / "a" / "b" / "real.txt"));
  EXPECT_EQ(resolve_links(dir / "a" / "b" / "real.txt"), dir / "a" / "b" / "real.txt");
  EXPECT_EQ(resolve_links(dir / "missing"), dir / "missing");
}

TEST(OpenForAppend, NewOnlyRefusesAnExistingNameAndALink) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
  TempDir dir;
  write_file(dir / "taken.log", "old");
  fs::create_symlink(dir / "elsewhere.log", dir / "link.log");
  // With true only a new file will do, and a taken name gives an empty result instead of an
  // exception.
  EXPECT_FALSE(open_for_append(dir / "taken.log", true));
  EXPECT_THROW(open_for_append(dir / "link.log", false), FileError);
  // The same link that is an error when appending is merely a taken name when a new file is
  // wanted.
  EXPECT_FALSE(open_for_append(dir / "link.log", true));
  // Following the dangling link in either mode could have created this file.
  EXPECT_FALSE(fs::exists(dir / "elsewhere.log"));
  std::optional<FileHandle> file = open_for_append(dir / "taken.log", false);
  ASSERT_TRUE(file);
  file->write_all("+", 1);
  file->close();
  EXPECT_EQ(read_file(dir / "taken.log"), "old+");
}

TEST(NameLengthLimit, ThatOfTheNearestExistingFolder) {
  TempDir dir;
  const std::size_t limit = name_length_limit(dir.path());
  EXPECT_GE(limit, 14u);  // the least that POSIX allows
  // Neither folder exists yet, so the answer comes from dir, the nearest one that does.
  EXPECT_EQ(name_length_limit(dir / "not" / "yet"), limit);
  const std::string longest(limit, 'a');
  write_file(dir / longest, "x");
  EXPECT_TRUE(fs::exists(dir / longest));
  EXPECT_THROW(create_temporary_beside(dir / (longest + "a")), FileError);
}

}  // namespace
}  // namespace vorlen::platform
