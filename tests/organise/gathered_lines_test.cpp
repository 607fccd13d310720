// Logs whose dates jump from line to line: the organiser gathers the lines of each day
// file and writes them out a file at a time. The day files must hold what they would
// hold written line by line, and a run stopped anywhere, by a cancel or a failed
// write, must leave what update turns into the archive of one run.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

#include <algorithm>
#include <string>

#include "organise/log_organiser.h"
#include "organise/organise_manifest.h"
#include "organiser_fixture.h"

namespace vorlen::test {
namespace {

namespace fs = std::filesystem;

std::string two_digits(int number) {
  return (number < 10 ? "0" : "") + std::to_string(number);
}

// A log of lines lines whose every line has another day than the one before, over
// days days of three months, with undated and unreadable lines among them; and the
// tree the organiser must make of it, built line by line.
struct JumpingLog {
  std::string text;
  FileTree tree;

  JumpingLog(int lines, int days, const std::string& padding = "") {
    std::string& manual_check = tree["log_bob_manual_check.log"];
    manual_check = "undated head\n";
    text = manual_check;
    std::string* last_day = nullptr;
    for (int i = 0; i < lines; ++i) {
      const int month = 1 + i % 3;
      const int day = 1 + (i * 7) % days;
      std::string line;
      if (i % 13 == 12 && last_day) {
        line = "wrapped " + std::to_string(i) + "\n";
        *last_day += line;
      } else if (i % 17 == 16) {
        line = "2023/x" + std::to_string(month) + "/" + two_digits(day) + " unreadable\n";
        manual_check += line;
      } else {
        const std::string date = "2023_" + two_digits(month) + "_" + two_digits(day);
        line = "2023/" + two_digits(month) + "/" + two_digits(day) + " 10:00:00 (SAY) * line " +
               std::to_string(i) + padding + "\n";
        last_day = &tree["bob/2023/" + two_digits(month) + "/log_bob_" + date + ".log"];
        *last_day += line;
      }
      text += line;
    }
  }
};

class GatheredLines : public OrganiserTest {
 protected:
  void empty_output() {
    fs::remove_all(out);
    fs::create_directories(out);
    name_field.clear();
  }
};

// Small and large: the lines of the large one are written out several times over.
TEST_F(GatheredLines, ALogWhoseDatesJumpFillsEachDayFileInTheOrderOfItsLines) {
  for (const int lines : {40, 60000}) {
    SCOPED_TRACE(lines);
    empty_output();
    const JumpingLog jumping(lines, 30, std::string(lines > 1000 ? 60 : 0, '.'));
    log("log_Bob_1.txt", jumping.text);
    const OrganiseResult result = organise();
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.done.lines, static_cast<std::uint64_t>(lines) + 1);
    EXPECT_EQ(file_tree(out), jumping.tree);
  }
}

// A line of megabytes is written out on its own, after the lines of its file gathered
// before it and before those after it.
TEST_F(GatheredLines, AVeryLongLineKeepsItsPlaceInItsDayFile) {
  const std::string long_line = "2023/01/02 10:00:00 (SAY) * " + std::string(3 << 20, 'x') + "\n";
  log("log_Bob_1.txt", "2023/01/02 a\n2023/01/03 b\n" + long_line + "wrapped\n2023/01/02 c\n");
  EXPECT_TRUE(organise().ok());
  EXPECT_EQ(file_tree(out), (FileTree{{"log_bob_manual_check.log", ""},
                                      {"bob/2023/01/log_bob_2023_01_02.log",
                                       "2023/01/02 a\n" + long_line + "wrapped\n2023/01/02 c\n"},
                                      {"bob/2023/01/log_bob_2023_01_03.log", "2023/01/03 b\n"}}));
}

// Stops the run before the line of a given number.
class StopBeforeLine : public OrganiseObserver {
 public:
  explicit StopBeforeLine(int line) : left_(line + 1) {}  // one question before the file
  bool cancelled() override { return left_-- <= 0; }

 private:
  int left_;
};

TEST_F(GatheredLines, ARunCancelledAnywhereLeavesWhatUpdateMakesTheArchiveOfOneRun) {
  const JumpingLog jumping(300, 20);
  log("log_Bob_1.txt", jumping.text);
  log("sub/log_Ann_1.txt", JumpingLog(50, 9).text);
  const FileTree expected = one_run_archive();
  for (const int stop : {0, 1, 2, 37, 299}) {
    SCOPED_TRACE(stop);
    empty_output();
    StopBeforeLine observer(stop);
    const OrganiseResult stopped = organise(&observer);
    ASSERT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.cancelled->lines, static_cast<std::uint64_t>(stop));
    // Every line before the stop is written, none after it.
    std::uint64_t written = 0;
    for (const auto& [path, bytes] : file_tree(out)) {
      written += static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    }
    EXPECT_EQ(written, static_cast<std::uint64_t>(stop));
    name_field.clear();
    EXPECT_TRUE(organise(nullptr, true).ok());
    EXPECT_EQ(file_tree(out), expected);
  }
}

// Lines an update filed after the last record, as a run killed before its next record
// leaves them, are recognised and not written again: blank lines among them too.
TEST_F(GatheredLines, LinesLeftPastTheRecordByAKilledUpdateAreNotWrittenTwice) {
  const std::string day = "2023/01/15 10:00:00 (SAY) * ";
  log("log_Bob_1.txt", day + "first\n");
  ASSERT_TRUE(organise().ok());
  const std::string record = read_file(out / manifest_name);
  log("log_Bob_1.txt", day + "first\n" + day + "second\n\n\nafter two blank lines\n" + day + "x\n");
  const FileTree expected = one_run_archive();
  name_field.clear();
  ASSERT_TRUE(organise(nullptr, true).ok());
  write_file(out / manifest_name, record);  // as if killed before writing its record
  name_field.clear();
  EXPECT_TRUE(organise(nullptr, true).ok());
  EXPECT_EQ(file_tree(out), expected);
}

#ifndef _WIN32
// Files may grow to a given size only while this lives: a write past it fails with
// "File too large" instead of ending the program.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    signal_before_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signal_before_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*signal_before_)(int) = nullptr;
};

// A day file that cannot grow past a size, met while the gathered lines are written
// out: the run stops at once naming it, and update then makes the archive of one run,
// with no line lost or doubled: the files written out before it, the one cut short
// halfway, and those never reached.
TEST_F(GatheredLines, AWriteFailingAmongTheGatheredLinesStopsTheRunAndUpdateFinishesIt) {
  // The day files are met in this order after the manual-check file; the third gets a
  // line far longer than any other file grows.
  const std::string written_out = "bob/2023/02/log_bob_2023_02_03.log";
  const std::string failing = "bob/2023/03/log_bob_2023_03_05.log";
  const std::string never_reached = "bob/2023/01/log_bob_2023_01_02.log";
  const std::string long_line = "2023/03/05 10:00:00 (SAY) * " + std::string(20000, 'x') + "\n";
  log("log_Bob_1.txt", JumpingLog(2500, 5).text + long_line + JumpingLog(300, 5).text.substr(13));
  const FileTree expected = one_run_archive();
  const std::string& whole = expected.at(failing);
  const std::size_t long_line_at = whole.find(long_line);
  ASSERT_NE(long_line_at, std::string::npos);
  std::size_t others = 0;  // the longest of the other files
  for (const auto& [path, bytes] : expected) {
    if (path != failing) others = std::max(others, bytes.size());
  }
  // In the long line, and in the lines after it.
  ASSERT_LT(others + 1000, long_line_at + long_line.size());
  ASSERT_LT(long_line_at + long_line.size(), whole.size() - 100);
  for (const std::size_t limit : {others + 1000, whole.size() - 100}) {
    SCOPED_TRACE(limit);
    empty_output();
    OrganiseResult result;
    {
      const FileSizeLimit small_files(limit);
      result = organise();
    }
    ASSERT_TRUE(result.stopped);
    EXPECT_EQ(result.stopped->path(), (out / failing).string());
    EXPECT_NE(result.stopped->reason().find("File too large"), std::string::npos)
        << result.stopped->reason();
    EXPECT_EQ(fs::file_size(out / failing), limit);
    EXPECT_EQ(read_file(out / written_out), expected.at(written_out));
    EXPECT_EQ(fs::file_size(out / never_reached), 0U);
    name_field.clear();
    EXPECT_TRUE(organise(nullptr, true).ok());
    EXPECT_EQ(file_tree(out), expected);
  }
}
#endif

}  // namespace
}  // namespace vorlen::test
