#include "search/search_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "organise/log_organiser.h"
#include "organise/log_tree_walk.h"
#include "search/collecting_sink.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

const std::string anna_day = "2023/03/14 20:00:00 (SAY) * You say: the lantern is lit\n";
const std::string bob_day = "2023/03/14 20:00:00 (SAY) * Bob says: a lantern for Anna\n";

// An organised archive of two characters and a raw log beside it.
void make_archive(const test::TempDir& dir) {
  fs::create_directories(dir / "sorted/anna/2023/03");
  fs::create_directories(dir / "sorted/bob/2023/03");
  test::write_file(dir / "sorted/anna/2023/03/log_anna_2023_03_14.log", anna_day);
  test::write_file(dir / "sorted/bob/2023/03/log_bob_2023_03_14.log", bob_day);
  test::write_file(dir / "log_Anna.txt", anna_day + anna_day);
}

SearchOptions lantern() {
  SearchOptions options;
  options.patterns = {"lantern"};
  return options;
}

TEST(SearchRun, WalksFoldersAndFilesAndSumsUp) {
  test::TempDir dir;
  make_archive(dir);
  test::CollectingSink sink;
  const SearchSummary summary =
      search_paths({dir / "sorted", dir / "log_Anna.txt"}, lantern(), sink);
  EXPECT_EQ(summary.hits, 4u);
  EXPECT_EQ(summary.files, 3u);
  EXPECT_EQ(summary.files_with_hits, 3u);
  EXPECT_EQ(summary.bytes, 2 * anna_day.size() + anna_day.size() + bob_day.size());
  EXPECT_EQ(summary.failed, 0u);
  EXPECT_EQ(sink.done.back(), (dir / "log_Anna.txt").string() + ":2");
}

TEST(SearchRun, TheCharacterOfALogIsTheNameInItsFileName) {
  test::TempDir dir;
  make_archive(dir);
  SearchOptions options = lantern();
  options.characters = {"ANNA"};
  test::CollectingSink sink;
  const SearchSummary summary = search_paths({dir.path()}, options, sink);
  EXPECT_EQ(summary.files, 2u);  // the raw log and the archive's day file of anna
  for (const auto& hit : sink.hits) EXPECT_EQ(speaker_key(hit.character), "anna");
}

TEST(SearchRun, AnArchiveIsSearchedWithoutTheOrganisersOwnRecord) {
  test::TempDir dir;
  fs::create_directories(dir / "raw");
  test::write_file(dir / "raw/log_Anna.txt", anna_day);
  test::write_file(dir / "raw/log_Bob.txt", bob_day);
  fs::create_directories(dir / "archive");
  ASSERT_TRUE(organise_logs({.input = dir / "raw", .output = dir / "archive"}).ok());
  SearchOptions everything;
  everything.patterns = {""};
  test::CollectingSink sink;
  const SearchSummary summary = search_paths({dir / "archive"}, everything, sink);
  EXPECT_EQ(summary.files, 4u);  // two day files and two (empty) files to check by hand
  EXPECT_EQ(summary.hits, 2u);
  for (const std::string& line : sink.lines) {
    EXPECT_NE(line.find(".log:1:"), std::string::npos) << line;
  }
}

// Takes its time over each file done.
struct SlowSink : test::CollectingSink {
  void file_done(const FileSummary& summary) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    CollectingSink::file_done(summary);
  }
};

// Files are searched two at a time, and some ahead of their turn; what the sink hears
// still comes file after file in the order of the walk, with context and group breaks
// where they belong, also from a file with more lines than are kept of one searched
// ahead (searched again in its turn), and with a missing path in the middle.
TEST(SearchRun, ResultsComeInTheOrderOfTheWalkWhateverThreadFoundThem) {
  test::TempDir dir;
  fs::create_directories(dir / "logs/old");
  std::vector<fs::path> files;
  for (int i = 0; i < 30; ++i) {
    const int lines = i == 7 ? 20000 : 3 + i % 5;
    std::string text;
    for (int n = 0; n < lines; ++n) {
      text +=
          "2023/03/14 20:00:00 (SAY) * Bob says: " + std::string(n % 5 == 0 ? "lantern" : "lamp") +
          " number " + std::to_string(n) + " of file " + std::to_string(i) + "\n";
    }
    const fs::path file =
        dir / (i % 2 == 0 ? "logs" : "logs/old") / ("log_Bob_" + std::to_string(i) + ".txt");
    test::write_file(file, text);
  }
  walk_log_tree(dir / "logs", [&files](const TreeFile& file) {
    files.push_back(file.path);
    return WalkNext::go_on;
  });
  SearchOptions options = lantern();
  options.before = 1;
  options.after = 1;
  test::CollectingSink one_by_one;
  for (const fs::path& file : files) search_paths({file}, options, one_by_one);
  search_paths({dir / "missing.txt"}, options, one_by_one);
  for (const fs::path& file : files) search_paths({file}, options, one_by_one);

  SlowSink together;  // slow to take what it is given: others search ahead meanwhile
  const SearchSummary summary =
      search_paths({dir / "logs", dir / "missing.txt", dir / "logs"}, options, together);
  EXPECT_EQ(together.lines, one_by_one.lines);
  EXPECT_EQ(together.done, one_by_one.done);
  EXPECT_EQ(summary.files, 60u);
  EXPECT_EQ(summary.failed, 1u);

  options.count_only = true;  // searched ahead too, with nothing recorded but the counts
  SlowSink counting;
  search_paths({dir / "logs", dir / "missing.txt", dir / "logs"}, options, counting);
  EXPECT_EQ(counting.done, one_by_one.done);
  std::vector<std::string> failures;
  std::copy_if(one_by_one.lines.begin(), one_by_one.lines.end(), std::back_inserter(failures),
               [](const std::string& line) { return line.starts_with("failed: "); });
  EXPECT_EQ(counting.lines, failures);
}

TEST(SearchRun, AMissingPathIsNamedAndTheSearchGoesOn) {
  test::TempDir dir;
  make_archive(dir);
  test::CollectingSink sink;
  const SearchSummary summary =
      search_paths({dir / "missing.txt", dir / "log_Anna.txt"}, lantern(), sink);
  EXPECT_EQ(summary.failed, 1u);
  EXPECT_EQ(summary.hits, 2u);
  ASSERT_FALSE(sink.lines.empty());
  EXPECT_NE(sink.lines[0].find("missing.txt"), std::string::npos) << sink.lines[0];
}

TEST(SearchRun, ACancelledSearchReadsNoFurtherFile) {
  test::TempDir dir;
  make_archive(dir);
  test::CollectingSink sink;
  sink.cancel_after_hits = 1;
  const SearchSummary summary =
      search_paths({dir / "sorted", dir / "log_Anna.txt"}, lantern(), sink);
  EXPECT_TRUE(summary.cancelled);
  EXPECT_EQ(sink.hits.size(), 1u);
  EXPECT_EQ(summary.files, 1u);
}

TEST(SearchRun, OptionsThatCannotFindAnythingAreRefused) {
  test::CollectingSink sink;
  SearchOptions reversed = lantern();
  reversed.from = LogTime{2023, 3, 2};
  reversed.to = LogTime{2023, 3, 1};
  EXPECT_THROW(search_paths({"."}, reversed, sink), std::invalid_argument);
  EXPECT_THROW(search_paths({"."}, SearchOptions{}, sink), std::invalid_argument);
}

}  // namespace
}  // namespace vorlen
