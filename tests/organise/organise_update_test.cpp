// Organising with update: a run that goes on from the manifest of an earlier one
// must leave exactly the archive that one run over all the lines leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "organise/manifest_text.h"
#include "organise/organise_journal.h"
#include "organise/organise_manifest.h"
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

// What a killed run leaves of the record: the manifest and its journal, as they are.
struct RecordOnDisk {
  std::string manifest;
  std::optional<std::string> journal;

  static RecordOnDisk of(const fs::path& out) {
    RecordOnDisk record{read_file(out / manifest_name), std::nullopt};
    if (fs::exists(out / journal_name)) record.journal = read_file(out / journal_name);
    return record;
  }
  void put_back(const fs::path& out) const {
    write_file(out / manifest_name, manifest);
    if (journal) {
      write_file(out / journal_name, *journal);
    } else {
      fs::remove(out / journal_name);
    }
  }
};

// Stops the run after a given number of questions, keeping a copy of the record on disk
// just before: what a run killed there leaves (the stop writes a later one).
class KillAfter : public OrganiseObserver {
 public:
  KillAfter(int lines, fs::path out) : left_(lines), out_(std::move(out)) {}
  bool cancelled() override {
    if (left_-- > 0) return false;
    left = RecordOnDisk::of(out_);
    return true;
  }
  RecordOnDisk left;

 private:
  int left_;
  fs::path out_;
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

// A run killed while it wrote the new manifest leaves that file half written beside
// the manifest; the next runs remove it instead of leaving one more each time.
TEST_F(OrganiseUpdate, AManifestLeftHalfWrittenByAKilledRunIsRemoved) {
  ASSERT_TRUE(organise().ok());
  const std::string half_written = std::string(manifest_name) + ".new";
  for (int kill = 0; kill < 3; ++kill) {
    write_file(out / half_written, "vorlen-organised 1\ninput\tlog_Bo");
    grow_logs();
    ASSERT_TRUE(update().ok()) << kill;
    EXPECT_FALSE(fs::exists(out / half_written));
    EXPECT_EQ(file_tree(out), one_run_archive());
  }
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
      KillAfter later(kill, out);
      EXPECT_TRUE(update(&later).cancelled);
      later.left.put_back(out);  // as if killed before the last record
      const fs::path day16 = out / "bob/2023/01/log_bob_2023_01_16.log";
      const std::string written = read_file(day16);
      const std::size_t kept =
          recorded_size(later.left.manifest, "bob/2023/01/log_bob_2023_01_16.log");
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

// A record that cannot be trusted refuses the update, which would otherwise file every
// log anew beside the archive and so hold every line twice: nothing is written.
TEST_F(OrganiseUpdate, ADamagedCutShortOrOtherVersionManifestRefusesTheUpdate) {
  ASSERT_TRUE(organise().ok());
  const std::string whole = read_file(out / manifest_name);
  const std::size_t second_line = whole.find('\n') + 1;
  const struct {
    const char* what;
    std::string manifest;
    const char* reason;
  } cases[] = {
      {"another version", "vorlen-organised 2\n", "another version or damaged"},
      {"damaged line", std::string(manifest_version_line) + "\ninput\tbroken\n",
       "damaged at line 2"},
      {"bad escape", std::string(manifest_version_line) + "\nfile\ta\\q\tb\t1\t2\t3\n",
       "damaged at line 2"},
      {"a size edited by hand", std::string(manifest_version_line) + "\nfile\ta\tb\t1\t2\tten\n",
       "damaged at line 2"},
      {"cut short", whole.substr(0, second_line + 10), "cut short at line 2"},
      {"empty", "", "another version or damaged"},
  };
  grow_logs();
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    write_file(out / manifest_name, test.manifest);
    const FileTree before = file_tree(out, true);
    const OrganiseResult result = update();
    ASSERT_TRUE(result.refused);
    EXPECT_TRUE(result.record_damaged);
    EXPECT_EQ(result.refused->path(), (out / manifest_name).string());
    EXPECT_NE(result.refused->reason().find(test.reason), std::string::npos)
        << result.refused->reason();
    EXPECT_EQ(result.done.lines, 0U);
    EXPECT_EQ(file_tree(out, true), before);
  }
}

// The name field still holds the last name of the run before: Bob's log, recorded under
// his name, is left unfiled rather than put into Ann's day files; Ann's is filed.
TEST_F(OrganiseUpdate, ALogRecordedUnderAnotherNameIsLeftUnfiled) {
  ASSERT_TRUE(organise().ok());
  EXPECT_EQ(name_field, "Ann");
  const FileTree before = file_tree(out);
  grow_logs();
  const OrganiseResult result = organise(nullptr, true);
  ASSERT_EQ(result.name_mismatches.size(), 1U);
  EXPECT_EQ(result.name_mismatches[0].file, (in / "log_Bob_1.txt").string());
  EXPECT_EQ(result.name_mismatches[0].recorded, "bob");
  EXPECT_EQ(result.name_mismatches[0].given, "ann");
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.names, std::vector<std::string>{"ann"});
  FileTree expected = before;
  expected["ann/2023/01/log_ann_2023_01_16.log"] += ann_log;  // the tree reads line ends as LF
  EXPECT_EQ(file_tree(out), expected);
  // Under its own name again, the log goes on from where it was filed.
  EXPECT_TRUE(update().ok());
  EXPECT_EQ(file_tree(out), one_run_archive());
}

// A log of many days, one line each: a new day file for every line.
std::string days_log(int days) {
  std::string text = "undated head\n";
  for (int day = 1; day <= days; ++day) {
    text += "2023/03/" + std::string(day < 10 ? "0" : "") + std::to_string(day) +
            " 10:00:00 (SAY) * line\n";
  }
  return text;
}

// Keeps every manifest seen between lines, and whether a journal stood beside it.
class ManifestWatch : public OrganiseObserver {
 public:
  explicit ManifestWatch(fs::path out) : out_(std::move(out)) {}
  bool cancelled() override {
    if (fs::exists(out_ / manifest_name)) manifests.insert(read_file(out_ / manifest_name));
    if (fs::exists(out_ / journal_name)) journal = read_file(out_ / journal_name);
    return false;
  }
  std::set<std::string> manifests;
  std::string journal;

 private:
  fs::path out_;
};

TEST_F(OrganiseUpdate, NewFilesAreNotedInTheJournalWithoutRewritingTheManifest) {
  fs::remove(in / "sub/log_Ann_1.txt");
  log("log_Bob_1.txt", days_log(20));
  ManifestWatch watch(out);
  ASSERT_TRUE(organise(&watch).ok());
  // One manifest, written before the first file (the manual-check one) was created;
  // then the journal's first line and a line for each of the 20 day files.
  EXPECT_EQ(watch.manifests.size(), 1U);
  EXPECT_EQ(std::count(watch.journal.begin(), watch.journal.end(), '\n'), 1 + 20);
  EXPECT_FALSE(fs::exists(out / journal_name));  // folded into the last manifest
}

// A killed run leaves the manifest and the journal of the files it created since: after
// every line (each a new day file), update finishes the archive of one run.
TEST_F(OrganiseUpdate, ARunKilledRightAfterCreatingAFileLeavesItRecorded) {
  log("log_Bob_1.txt", days_log(6));
  const FileTree expected = one_run_archive();
  int with_journal = 0;
  for (int kill = 1; kill <= 9; ++kill) {
    SCOPED_TRACE(kill);
    fs::remove_all(out);
    fs::create_directories(out);
    name_field.clear();
    KillAfter killed(kill, out);
    EXPECT_TRUE(organise(&killed).cancelled);
    killed.left.put_back(out);
    with_journal += killed.left.journal.has_value();
    EXPECT_TRUE(update().ok());
    EXPECT_EQ(file_tree(out), expected);
  }
  EXPECT_GE(with_journal, 4);
}

TEST_F(OrganiseUpdate, TheJournalIsTrustedOnlyBesideItsManifestAndWhole) {
  const std::string day17 = "bob/2023/01/log_bob_2023_01_17.log";
  const std::string d_line = as_written("2023/01/17 09:00:00 (SAY) * d\n");
  const std::string note = "file\t" + day17 + "\t" + day17 + "\n";
  enum Outcome { own_file, hand_made, refused };
  const std::string head = "vorlen-organised-journal 1\tMANIFEST\n";
  const struct {
    const char* what;
    std::string journal;  // MANIFEST stands for the checksum of the manifest there
    Outcome outcome;
  } cases[] = {
      {"beside its manifest", head + note, own_file},
      {"beside another manifest", "vorlen-organised-journal 1\t123abc\n" + note, hand_made},
      {"note cut short", head + note.substr(0, note.size() - 1), hand_made},
      // A run killed as it began the journal: its first note, and so that note's file,
      // were never made.
      {"first line cut short", head.substr(0, 20), hand_made},
      {"empty", "", hand_made},
      {"damaged note", head + "file\tone-field\n" + note, refused},
      {"another version", "vorlen-organised-journal 2\tMANIFEST\n" + note, refused},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    fs::remove_all(out);
    fs::create_directories(out);
    name_field.clear();
    log("log_Bob_1.txt", bob_before);
    ASSERT_TRUE(organise().ok());
    TextChecksum manifest;
    manifest.add(read_file(out / manifest_name));
    std::string journal = test.journal;
    const std::size_t placeholder = journal.find("MANIFEST");
    if (placeholder != std::string::npos) journal.replace(placeholder, 8, hex(manifest.value()));
    write_file(out / journal_name, journal);
    // The file a killed run created, and wrote the 17th's line to.
    fs::create_directories((out / day17).parent_path());
    write_file(out / day17, d_line);
    grow_logs();
    const FileTree before = file_tree(out, true);
    const OrganiseResult result = update();
    EXPECT_EQ(result.refused.has_value(), test.outcome == refused);
    EXPECT_EQ(read_file(out / day17), d_line);
    EXPECT_EQ(fs::exists(out / "bob/2023/01/log_bob_2023_01_17_1.log"), test.outcome == hand_made);
    if (test.outcome == refused) {
      EXPECT_EQ(file_tree(out, true), before);
      EXPECT_EQ(result.refused->path(), (out / journal_name).string());
    }
    if (test.outcome == own_file) {
      EXPECT_EQ(file_tree(out), one_run_archive());
    }
  }
}

}  // namespace
}  // namespace vorlen::test
