#include "organise/log_tree_walk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::write_file;

std::vector<std::string> walk(const fs::path& top) {
  std::vector<std::string> seen;
  walk_log_tree(top, [&](const TreeFile& file) {
    seen.push_back(file.path.lexically_relative(top).generic_string() +
                   (file.skip_reason ? " (skip: " + *file.skip_reason + ")" : ""));
    return WalkNext::go_on;
  });
  return seen;
}

// The order the walk must follow, from the file system's own listing of each folder.
void expected_order(const fs::path& top, const fs::path& directory, std::vector<std::string>& out) {
  std::vector<fs::path> directories;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.is_directory()) {
      directories.push_back(entry.path());
    } else {
      out.push_back(entry.path().lexically_relative(top).generic_string());
    }
  }
  for (const auto& sub : directories) expected_order(top, sub, out);
}

TEST(WalkLogTree, FilesOfAFolderFirstThenEachSubfolderWithAllBelowIt) {
  TempDir dir;
  const fs::path top = dir / "in";
  for (const char* folder : {"a/deep/deeper", "b", "c/x", "d"})
    fs::create_directories(top / folder);
  for (const char* file : {"1.txt", "2.txt", "3.txt", "a/a1", "a/a2", "a/deep/d1",
                           "a/deep/deeper/e1", "b/b1", "c/c1", "c/x/x1", "d/d1"}) {
    write_file(top / file, "x");
  }
  std::vector<std::string> expected;
  expected_order(top, top, expected);
  const auto seen = walk(top);
  EXPECT_EQ(seen, expected);
  // The top folder's files come before everything below it, whatever the listing order.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(seen[i].find('/'), std::string::npos) << seen[i];
}

// A visit that says stop ends the walk there: no later file, in that folder or below
// it, is visited.
TEST(WalkLogTree, StopsAtTheFileWhoseVisitSaysSo) {
  TempDir dir;
  const fs::path top = dir / "in";
  fs::create_directories(top / "below");
  for (const char* file : {"1.txt", "2.txt", "3.txt", "below/4.txt"}) write_file(top / file, "x");
  for (const int stop_at : {1, 2, 3}) {
    int visits = 0;
    walk_log_tree(top, [&](const TreeFile&) {
      return ++visits == stop_at ? WalkNext::stop : WalkNext::go_on;
    });
    EXPECT_EQ(visits, stop_at);
  }
}

#ifndef _WIN32  // named pipes and symbolic links as POSIX systems make them
TEST(WalkLogTree, LinksToFilesAreFilesUnderTheirOwnNameLinksToFoldersAreNotFollowed) {
  TempDir dir;
  const fs::path top = dir / "in";
  fs::create_directories(top);
  fs::create_directories(dir / "elsewhere");
  write_file(dir / "elsewhere" / "target.txt", "x");
  fs::create_symlink(dir / "elsewhere" / "target.txt", top / "link.txt");
  fs::create_directory_symlink(dir / "elsewhere", top / "folder-link");
  fs::create_symlink(dir / "nowhere", top / "dangling");
  ASSERT_EQ(::mkfifo((top / "pipe").c_str(), 0666), 0);

  auto seen = walk(top);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "dangling (skip: is a link to nothing; left unread)",
                      "link.txt",
                      "pipe (skip: is not a regular file (a pipe, socket or device); left unread)",
                  }));
}
#endif

// The organiser's record, its next version and its journal hold no log lines, wherever
// they stand; a file whose name only starts like theirs is a log like any other.
TEST(WalkLogTree, PassesOverTheOrganisersOwnFiles) {
  TempDir dir;
  const fs::path top = dir / "in";
  fs::create_directories(top / "below");
  for (const char* file :
       {".vorlen-organised", ".vorlen-organised.new", ".vorlen-organised-journal",
        "below/.vorlen-organised", "below/.vorlen-organised-journal", "below/.vorlen-organised.old",
        "log_Anna_1.txt"}) {
    write_file(top / file, "2023/01/15 a line\n");
  }
  auto seen = walk(top);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"below/.vorlen-organised.old", "log_Anna_1.txt"}));
}

TEST(WalkLogTree, ATopThatIsNoFolderGivesNothing) {
  TempDir dir;
  write_file(dir / "file.txt", "x");
  EXPECT_TRUE(walk(dir / "file.txt").empty());
  EXPECT_TRUE(walk(dir / "missing").empty());
}

}  // namespace
}  // namespace vorlen
