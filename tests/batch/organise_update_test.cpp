// Organising with update: a run that goes on from the manifest of an earlier one
// must leave exactly the archive that one run over all the lines leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "batch/organise_manifest.h"
#include "organiser_fixture.h"
#include "support/line_ends.h"

namespace vorlen::test {
namespace {

namespace fs = std::filesystem;

// Bob's log as it first is, and what the game appends later: undated lines first
// (they go with the last day filed), then the same day, a new day, and a line end
// split between a CR already read and its LF.
const std::string bob_before =
    "undated head\n2023/01/15 10:00:00 (SAY) * a\nwrapped\n2023/01/16 11:00:00 (SAY) * b\r";
const std::string bob_after =
    "\nstill the 16th\n2023/01/16 12:00:00 (SAY) * c\n2023/01/17 09:00:00 (SAY) * d\n"
    "2023/x1/y2 unreadable\n";
const std::string ann_log = "2023/01/16 08:00:00 (SAY) * ann\n";

// Stops the run after a given number of questions (one before each file, one before
// each line).
class StopAfter : public OrganiseObserver {
 public:
  explicit StopAfter(int lines) : left_(lines) {}
  bool cancelled() override { return left_-- <= 0; }

 private:
  int left_;
};

// Stops the run after a given number of questions, keeping a copy of the record on disk
// just before: what a run killed there leaves (the stop writes a later one).
class KillAfter : public OrganiseObserver {
 public:
  KillAfter(int lines, fs::path manifest) : left_(lines), manifest_(std::move(manifest)) {}
  bool cancelled() override {
    if (left_-- > 0) return false;
    record = read_file(manifest_);
    return true;
  }
  std::string record;

 private:
  int left_;
  fs::path manifest_;
};

// The size a record gives a file of the organiser.
std::size_t recorded_size(const std::string& record, const std::string& file) {
  const std::size_t line = record.find("file\t" + file + "\t");
  const std::size_t end = record.find('\n', line);
  const std::size_t last_tab = record.rfind('\t', end);
  return line == std::string::npos ? 0
                                   : std::stoul(record.substr(last_tab + 1, end - last_tab - 1));
}

class OrganiseUpdate : public OrganiserTest {
 protected:
  // The archive of one run, without update, over the logs as they are now.
  FileTree one_run_archive() {
    TempDir other;
    std::string field;
    PathMemo memo;
    const OrganiseResult result = organise_logs(in, other.path(), field, memo);
    EXPECT_TRUE(result.ok());
    return file_tree(other.path());
  }

  OrganiseResult update(OrganiseObserver* observer = nullptr) {
    name_field.clear();
    return organise(observer, true);
  }

  void grow_logs() {
    log("log_Bob_1.txt", bob_before + bob_after);
    log("sub/log_Ann_1.txt", ann_log + ann_log);
  }

  void SetUp() override {
    OrganiserTest::SetUp();
    log("log_Bob_1.txt", bob_before);
    log("sub/log_Ann_1.txt", ann_log);
  }
};

TEST_F(OrganiseUpdate, TwoRunsWithTheLogGrownBetweenLeaveTheArchiveOfOneRun) {
  ASSERT_TRUE(organise().ok());
  EXPECT_TRUE(fs::is_regular_file(out / manifest_name));
  grow_logs();
  const OrganiseResult result = update();
  EXPECT_TRUE(result.ok());
  EXPECT_FALSE(result.record_not_trusted);
  EXPECT_TRUE(result.read_whole.empty());
  EXPECT_EQ(file_tree(out), one_run_archive());
  ASSERT_EQ(result.new_lines.size(), 2U);
  EXPECT_EQ(result.new_lines[0].name, "bob");
  EXPECT_EQ(result.new_lines[0].lines, 4U);
  EXPECT_EQ(result.new_lines[0].day_files, 2U);  // the 16th and the 17th
  EXPECT_EQ(result.new_lines[1].lines, 1U);

  // Nothing new: nothing written.
  const FileTree before = file_tree(out);
  const OrganiseResult again = update();
  EXPECT_EQ(again.done.lines, 0U);
  EXPECT_EQ(file_tree(out), before);
}

TEST_F(OrganiseUpdate, RunsStoppedAtAnyLineAndUpdatedLeaveTheArchiveOfOneRun) {
  grow_logs();
  const FileTree expected = one_run_archive();
  for (int stop = 0; stop <= 9; ++stop) {
    SCOPED_TRACE(stop);
    fs::remove_all(out);
    fs::create_directories(out);
    name_field.clear();
    StopAfter observer(stop);
    EXPECT_TRUE(organise(&observer).cancelled);
    EXPECT_TRUE(update().ok());
    EXPECT_EQ(file_tree(out), expected);
  }
}

// A killed run leaves the last record and lines filed after it, even a line cut off
// halfway: none of them is written twice.
TEST_F(OrganiseUpdate, LinesFiledAfterTheLastRecordAreNotWrittenTwice) {
  grow_logs();
  const FileTree expected = one_run_archive();
  for (const int kill : {4, 6, 8}) {
    for (const std::size_t cut : {0, 1, 5}) {
      SCOPED_TRACE(std::to_string(kill) + " " + std::to_string(cut));
      fs::remove_all(out);
      fs::create_directories(out);
      name_field.clear();
      StopAfter early(2);
      EXPECT_TRUE(organise(&early).cancelled);
      KillAfter later(kill, out / manifest_name);
      EXPECT_TRUE(update(&later).cancelled);
      write_file(out / manifest_name, later.record);  // as if killed before the last record
      const fs::path day16 = out / "bob/2023/01/log_bob_2023_01_16.log";
      const std::string written = read_file(day16);
      const std::size_t kept = recorded_size(later.record, "bob/2023/01/log_bob_2023_01_16.log");
      // A write cut short, past what the record tells.
      write_file(day16, written.substr(0, std::max(kept, written.size() - cut)));
      EXPECT_TRUE(update().ok());
      EXPECT_EQ(file_tree(out), expected);
    }
  }
}

// The record names files and logs by paths joined with "/": the same text whichever
// system wrote it ("\\" would be part of a name everywhere but on Windows).
TEST_F(OrganiseUpdate, TheRecordSpellsPathsTheSameOnEverySystem) {
  ASSERT_TRUE(organise().ok());
  const std::string record = read_file(out / manifest_name);
  const std::string day16 = "ann/2023/01/log_ann_2023_01_16.log";
  EXPECT_NE(record.find("\ninput\tsub/log_Ann_1.txt\t"), std::string::npos) << record;
  EXPECT_NE(record.find("\nfile\t" + day16 + "\t" + day16 + "\t"), std::string::npos) << record;
  EXPECT_EQ(record.find('\\'), std::string::npos) << record;
}

TEST_F(OrganiseUpdate, ALogThatShrankOrChangedIsReadWhole) {
  ASSERT_TRUE(organise().ok());
  const std::string replaced = "2024/02/01 10:00:00 (SAY) * another log altogether\n";
  log("log_Bob_1.txt", replaced);
  const OrganiseResult result = update();
  ASSERT_EQ(result.read_whole.size(), 1U);
  EXPECT_NE(result.read_whole[0].reason().find("shorter"), std::string::npos);
  EXPECT_EQ(read_file(out / "bob/2024/02/log_bob_2024_02_01.log"), as_written(replaced));

  log("log_Bob_1.txt", std::string(replaced.size(), 'x') + "\n");  // longer, prefix changed
  const OrganiseResult changed = update();
  ASSERT_EQ(changed.read_whole.size(), 1U);
  EXPECT_NE(changed.read_whole[0].reason().find("changed"), std::string::npos);
}

TEST_F(OrganiseUpdate, FilesOfTheArchiveNotCreatedByTheOrganiserAreNeverChanged) {
  ASSERT_TRUE(organise().ok());
  // A hand-made file where a new day would go, and one put in place of a filed day.
  const fs::path day17 = out / "bob/2023/01/log_bob_2023_01_17.log";
  const fs::path day16 = out / "bob/2023/01/log_bob_2023_01_16.log";
  fs::create_directories(day17.parent_path());
  write_file(day17, "my notes\n");
  write_file(dir / "copy", "2023/01/16 11:00:00 (SAY) * b\nmy own copy, longer than filed\n");
  fs::rename(dir / "copy", day16);
  const FileTree hand_made = {{"a", read_file(day16)}, {"b", read_file(day17)}};
  grow_logs();
  EXPECT_TRUE(update().ok());
  EXPECT_EQ(read_file(day16), hand_made.at("a"));
  EXPECT_EQ(read_file(day17), hand_made.at("b"));
  EXPECT_EQ(read_file(out / "bob/2023/01/log_bob_2023_01_17_1.log"),
            as_written("2023/01/17 09:00:00 (SAY) * d\n"));
  EXPECT_EQ(read_file(out / "bob/2023/01/log_bob_2023_01_16_1.log"),
            as_written("still the 16th\n2023/01/16 12:00:00 (SAY) * c\n"));
}

TEST_F(OrganiseUpdate, ADamagedOrOtherVersionManifestIsReportedAndNotTrusted) {
  const struct {
    const char* what;
    std::string manifest;
  } cases[] = {
      {"another version", "vorlen-organised 2\n"},
      {"damaged line", std::string(manifest_version_line) + "\ninput\tbroken\n"},
      {"bad escape", std::string(manifest_version_line) + "\nfile\ta\\q\tb\t1\t2\t3\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    fs::remove_all(out);
    fs::create_directories(out);
    name_field.clear();
    ASSERT_TRUE(organise().ok());
    const FileTree first = file_tree(out);
    write_file(out / manifest_name, test.manifest);
    const OrganiseResult result = update();
    ASSERT_TRUE(result.record_not_trusted);
    EXPECT_NE(result.record_not_trusted->find(std::string(manifest_name)), std::string::npos);
    for (const auto& [path, content] : first) EXPECT_EQ(read_file(out / path), as_written(content));
    EXPECT_EQ(read_file(out / "log_bob_manual_check_1.log"),
              as_written("undated head\n"));                   // filed anew
    EXPECT_NE(read_file(out / manifest_name), test.manifest);  // replaced by this run's
  }
}

}  // namespace
}  // namespace vorlen::test
