/*
 * Checks that find_archive_record gives the path of a record or journal lying at some depth below
 * a folder, and nothing where there is none. Each row of the table lists the files of a small
 * tree; the parameterised test builds that tree in a fresh folder, searches it and compares the
 * result with the path expected. Links and a missing top folder are tested apart, outside Windows.
 */
#include "organise/record_in_tree.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::write_file;

struct TreeCase {
  const char* what;
  std::vector<std::string> files;  // below the top folder
  std::string found;               // relative to the top folder; empty: none
};

class FindArchiveRecord : public testing::TestWithParam<TreeCase> {};

TEST_P(FindArchiveRecord, FindsTheRecordOrJournalAtAnyDepth) {
  TempDir dir;
  const fs::path top = dir / "in";
  fs::create_directories(top);
  for (const std::string& file : GetParam().files) {
    fs::create_directories((top / file).parent_path());
    write_file(top / file, "x");
  }
  const std::optional<fs::path> found = find_archive_record(top);
  if (GetParam().found.empty()) {
    // The message is evaluated only if the check fails, and then found holds a path, so the
    // dereference is valid.
    EXPECT_FALSE(found) << *found;
  } else {
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, top / GetParam().found);
  }
}

// Only the whole name counts, so endings such as ".new" or ".old" and a leading "x" find nothing.
// No tree holds more than one match, which keeps the expected result independent of the order in
// which folders are read.
INSTANTIATE_TEST_SUITE_P(
    Trees, FindArchiveRecord,
    testing::Values(TreeCase{"logs only", {"log_Anna_1.txt", "old/log_Anna_0.txt"}, ""},
                    TreeCase{"a record at the top",
                             {"log_Anna_1.txt", ".vorlen-organised"},
                             ".vorlen-organised"},
                    TreeCase{"a record deep below",
                             {"log_Anna_1.txt", "a/b/c/anna/2023/01/log_anna_2023_01_15.log",
                              "a/b/c/.vorlen-organised"},
                             "a/b/c/.vorlen-organised"},
                    TreeCase{"a journal alone",
                             {"sorted/.vorlen-organised-journal"},
                             "sorted/.vorlen-organised-journal"},
                    TreeCase{"a half-written record alone", {"sorted/.vorlen-organised.new"}, ""},
                    TreeCase{"a name that only starts like it",
                             {".vorlen-organised.old", "x.vorlen-organised"},
                             ""}),
    [](const testing::TestParamInfo<TreeCase>& row) {
      std::string name = row.param.what;
      // GoogleTest accepts only letters, digits and underscores here, so "a journal alone" becomes
      // "a_journal_alone". The descriptions must stay distinct after this change. The cast is
      // needed because isalnum is undefined for negative char values.
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

#ifndef _WIN32
// As the walk of the logs, the search does not follow links to folders.
TEST(FindArchiveRecordLinks, LinksToFoldersAreNotEntered) {
  TempDir dir;
  const fs::path top = dir / "in";
  fs::create_directories(top);
  fs::create_directories(dir / "sorted");
  write_file(dir / "sorted" / ".vorlen-organised", "x");
  fs::create_directory_symlink(dir / "sorted", top / "sorted-link");
  // The only record lies outside top and could be reached only through the link.
  EXPECT_FALSE(find_archive_record(top));
  // A link named as the record marks the folder all the same: the walk would read it.
  fs::create_symlink(dir / "sorted" / ".vorlen-organised", top / ".vorlen-organised");
  // The result is the path of the link, not that of the file it leads to.
  EXPECT_EQ(find_archive_record(top), top / ".vorlen-organised");
  // A missing top folder gives an empty result, not an exception.
  EXPECT_FALSE(find_archive_record(dir / "missing"));
}
#endif

}  // namespace
}  // namespace vorlen
