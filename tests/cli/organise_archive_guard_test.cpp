// vorlen-logs organise given the folders the wrong way round, run a second time into
// an archive, or asked to go on from a record it cannot trust: each is refused with a
// message that tells the way on, and the logs and the archive stay byte for byte as
// they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;

const std::string stamp = "2023/01/15 12:34:56 (SAY) * ";
const std::string bob_lines = stamp + "bob\n";
const std::string ann_lines = "undated\n" + stamp + "ann\n";
const std::string bob_day_file = "bob/2023/01/log_bob_2023_01_15.log";
const std::string ann_day_file = "ann/2023/01/log_ann_2023_01_15.log";
const std::string record_name = ".vorlen-organised";

// Every entry below top, hidden ones too, by path relative to it: a file with its
// bytes, a link with its target, a folder as "folder".
using TreeBytes = std::map<std::string, std::string>;

TreeBytes tree_bytes(const fs::path& top) {
  TreeBytes entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top)) {
    std::string& what = entries[entry.path().lexically_relative(top).string()];
    if (entry.is_symlink()) {
      what = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      what = "folder";
    } else {
      what = "file: " + read_file(entry.path());
    }
  }
  return entries;
}

// A log folder with Bob's log at its top and Ann's one level down, organised once into
// an archive beside it.
class ArchiveGuard : public testing::Test {
 protected:
  test::TempDir dir;
  fs::path logs = dir / "logs";
  fs::path archive = dir / "archive";

  void SetUp() override {
    fs::create_directories(logs / "old");
    fs::create_directories(archive);
    write_file(logs / "log_Bob_1.txt", bob_lines);
    write_file(logs / "old" / "log_Ann_1.txt", ann_lines);
    const test::ProgramResult first = organise({"LOGS", "ARCHIVE"});
    ASSERT_EQ(first.exit_code, 0) << first.err;
  }

  // Runs organise; LOGS, ARCHIVE and NEW (a folder beside them) stand for those paths.
  test::ProgramResult organise(std::vector<std::string> arguments) {
    const std::map<std::string, fs::path> folders = {
        {"LOGS", logs}, {"ARCHIVE", archive}, {"NEW", dir / "new"}};
    for (std::string& argument : arguments) {
      if (folders.count(argument)) argument = folders.at(argument).string();
    }
    arguments.insert(arguments.begin(), "organise");
    return test::run_program(VORLEN_LOGS_PATH, arguments);
  }

  // Runs organise, which must be refused with that exit code and a message holding each
  // of the parts, leaving every file and folder of the test as it was.
  void expect_refused(const std::vector<std::string>& arguments, int exit_code,
                      const std::vector<std::string>& parts) {
    const TreeBytes before = tree_bytes(dir.path());
    const test::ProgramResult result = organise(arguments);
    EXPECT_EQ(result.exit_code, exit_code) << result.err;
    for (const std::string& part : parts) {
      EXPECT_NE(result.err.find(part), std::string::npos) << "wanted: " << part << "\n"
                                                          << result.err;
    }
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(tree_bytes(dir.path()), before);
  }
};

struct SwappedRun {
  const char* what;
  void (*prepare)(const fs::path& logs, const fs::path& archive);
  std::vector<std::string> arguments;
  std::string record_at;  // relative to the test's folder
};

void as_organised(const fs::path&, const fs::path&) {}

void archive_copied_into_the_logs(const fs::path& logs, const fs::path& archive) {
  fs::copy(archive, logs / "backup", fs::copy_options::recursive);
}

void only_a_journal_left(const fs::path&, const fs::path& archive) {
  fs::rename(archive / ".vorlen-organised", archive / ".vorlen-organised-journal");
}

const SwappedRun swapped_runs[] = {
    {"swapped", as_organised, {"ARCHIVE", "LOGS"}, "archive/" + record_name},
    {"swapped, with --update",
     as_organised,
     {"--update", "ARCHIVE", "LOGS"},
     "archive/" + record_name},
    {"swapped, with --again",
     as_organised,
     {"ARCHIVE", "LOGS", "--again"},
     "archive/" + record_name},
    {"swapped, with --name",
     as_organised,
     {"ARCHIVE", "LOGS", "--name", "Bob"},
     "archive/" + record_name},
    {"an archive copied into the log folder",
     archive_copied_into_the_logs,
     {"LOGS", "NEW", "--parents"},
     "logs/backup/" + record_name},
    {"an archive whose journal is left",
     only_a_journal_left,
     {"ARCHIVE", "LOGS"},
     "archive/" + record_name + "-journal"},
};

// Filed again, the archive's day files would be copied into the log folder and its record
// filed as a chat log under an empty name; a later update would double every day file.
TEST_F(ArchiveGuard, AnInputFolderThatHoldsAnArchiveIsRefusedAsSwapped) {
  for (const SwappedRun& run : swapped_runs) {
    SCOPED_TRACE(run.what);
    run.prepare(logs, archive);
    expect_refused(run.arguments, 1,
                   {"the folders look swapped", (dir / run.record_at).string(),
                    "give the game's log folder as the input and the archive as the output"});
    EXPECT_FALSE(fs::exists(dir / "new"));  // made by --parents, and removed again
    fs::remove_all(logs / "backup");
    if (fs::exists(archive / (record_name + "-journal")))
      fs::rename(archive / (record_name + "-journal"), archive / record_name);
  }
}

// The walk does not follow links to folders, nor does the check: an archive reached only
// through a link is no part of the input.
TEST_F(ArchiveGuard, AnArchiveReachedThroughALinkIsNotPartOfTheInput) {
  fs::create_directory_symlink(archive, logs / "sorted");
  const test::ProgramResult result = organise({"LOGS", "NEW", "--parents"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_file(dir / "new" / bob_day_file), bob_lines);
  EXPECT_FALSE(fs::exists(dir / "new/log__manual_check.log"));
}

// A record file left half written beside logs holds no log lines: it is passed over,
// never filed under an empty name.
TEST_F(ArchiveGuard, TheOrganisersOwnFilesAreNeverFiledAsLogs) {
  write_file(logs / ".vorlen-organised.new", "vorlen-organised 1\n" + stamp + "not a line\n");
  const test::ProgramResult result = organise({"LOGS", "NEW", "--parents"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "Organised 2 files, 3 lines.\nCharacter names:\nbob\nann\n");
  TreeBytes filed = tree_bytes(dir / "new");
  filed.erase(record_name);
  EXPECT_EQ(filed, (TreeBytes{{"ann", "folder"},
                              {"ann/2023", "folder"},
                              {"ann/2023/01", "folder"},
                              {ann_day_file, "file: " + stamp + "ann\n"},
                              {"bob", "folder"},
                              {"bob/2023", "folder"},
                              {"bob/2023/01", "folder"},
                              {bob_day_file, "file: " + bob_lines},
                              {"log_ann_manual_check.log", "file: undated\n"},
                              {"log_bob_manual_check.log", "file: "}}));
}

// Run again as the first time, the organiser would write a "_1" copy of every day file,
// and every search would then find each line twice.
TEST_F(ArchiveGuard, ASecondPlainRunIsRefusedNamingUpdateAndAgain) {
  expect_refused(
      {"LOGS", "ARCHIVE"}, 2,
      {(archive / record_name).string(), "--update files only the lines the logs got since",
       "--again files every line again, as a parallel copy"});
  expect_refused({"LOGS", "ARCHIVE", "--update", "--again"}, 2, {"--again", "--update"});
  expect_refused({"LOGS", "ARCHIVE", "--follow", "--again"}, 2, {"--again", "--follow"});
}

TEST_F(ArchiveGuard, AgainWritesTheParallelCopyAndUpdateOnlyTheNewLines) {
  const test::ProgramResult again = organise({"LOGS", "ARCHIVE", "--again"});
  EXPECT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(read_file(archive / bob_day_file), bob_lines);
  EXPECT_EQ(read_file(archive / "bob/2023/01/log_bob_2023_01_15_1.log"), bob_lines);
  write_file(logs / "log_Bob_1.txt", bob_lines + stamp + "more\n");
  const test::ProgramResult update = organise({"--update", "LOGS", "ARCHIVE"});
  EXPECT_EQ(update.exit_code, 0) << update.err;
  EXPECT_EQ(read_file(archive / "bob/2023/01/log_bob_2023_01_15_1.log"),
            bob_lines + stamp + "more\n");
  EXPECT_EQ(read_file(archive / bob_day_file), bob_lines);  // the first copy is left as it was
}

struct Damage {
  const char* what;
  std::string file;  // in the archive
  std::string (*damaged)(const std::string& text);
};

const Damage damages[] = {
    {"cut short", record_name,
     [](const std::string& text) { return text.substr(0, text.size() - 5); }},
    {"a size edited by hand", record_name,
     [](const std::string& text) { return text.substr(0, text.rfind('\t') + 1) + "many\n"; }},
    {"of another version", record_name,
     [](const std::string& text) { return "vorlen-organised 7" + text.substr(text.find('\n')); }},
    {"a journal of another version", record_name + "-journal",
     [](const std::string&) { return std::string("vorlen-organised-journal 7\tab\n"); }},
};

// Filed anew beside the archive, every line of it would stand twice; the run is refused
// and the record named, with the ways on.
TEST_F(ArchiveGuard, AnUpdateFromADamagedRecordIsRefused) {
  write_file(logs / "log_Bob_1.txt", bob_lines + stamp + "more\n");
  const std::string whole = read_file(archive / record_name);
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    write_file(archive / record_name, whole);
    const fs::path damaged = archive / damage.file;
    write_file(damaged, damage.damaged(whole));
    expect_refused({"--update", "LOGS", "ARCHIVE"}, 1,
                   {"vorlen-logs: " + damaged.string() + ": ", "an update cannot go on from it",
                    "--again writes a parallel copy", "or organise into a new folder"});
    fs::remove(archive / (record_name + "-journal"));
  }
  const test::ProgramResult again = organise({"--again", "LOGS", "ARCHIVE"});
  EXPECT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(read_file(archive / "bob/2023/01/log_bob_2023_01_15_1.log"),
            bob_lines + stamp + "more\n");
}

// An update under one name for every log: the log recorded under another character's
// name is reported and left out, so that its lines never reach the day files of the name
// given; the others are filed. Without --name, it is filed under its own name again.
TEST_F(ArchiveGuard, AnUpdateLeavesOutALogRecordedUnderAnotherName) {
  write_file(logs / "log_Bob_1.txt", bob_lines + stamp + "bob again\n");
  write_file(logs / "old" / "log_Ann_1.txt", ann_lines + stamp + "ann again\n");
  const test::ProgramResult named = organise({"--update", "--name", "Ann", "LOGS", "ARCHIVE"});
  EXPECT_EQ(named.exit_code, 1) << named.err;
  EXPECT_EQ(named.err, "vorlen-logs: not filed " + (logs / "log_Bob_1.txt").string() +
                           ": its lines were filed under the name \"bob\" before, and this run "
                           "would file them under \"ann\"; they are kept out of ann's day files "
                           "(--name bob files them, or no --name if they were filed without "
                           "one)\n");
  EXPECT_EQ(read_file(archive / bob_day_file), bob_lines);
  EXPECT_EQ(read_file(archive / ann_day_file), stamp + "ann\n" + stamp + "ann again\n");

  const test::ProgramResult own_names = organise({"--update", "LOGS", "ARCHIVE"});
  EXPECT_EQ(own_names.exit_code, 0) << own_names.err;
  EXPECT_EQ(read_file(archive / bob_day_file), bob_lines + stamp + "bob again\n");
  EXPECT_EQ(read_file(archive / ann_day_file), stamp + "ann\n" + stamp + "ann again\n");
}

struct Summary {
  const char* what;
  std::vector<std::string> arguments;
  std::string out;
};

// Counts of one take the singular.
TEST_F(ArchiveGuard, TheSummarySaysOneFileAndOneLine) {
  fs::create_directories(dir / "one");
  write_file(dir / "one" / "log_Bob_1.txt", bob_lines);
  const Summary summaries[] = {
      {"one file, one line",
       {dir.path().string() + "/one", "NEW", "--parents"},
       "Organised 1 file, 1 line.\nCharacter names:\nbob\n"},
      {"an update of one new line",
       {"--update", dir.path().string() + "/one", "NEW"},
       "Organised 1 file, 1 line.\nCharacter names:\nbob\nNew lines:\nbob: 1 line into 1 day "
       "file\n"},
      {"nothing new",
       {"--update", dir.path().string() + "/one", "NEW"},
       "Organised 1 file, 0 lines.\nCharacter names:\nbob\nNew lines:\nbob: 0 lines into 0 day "
       "files\n"},
  };
  for (const Summary& summary : summaries) {
    SCOPED_TRACE(summary.what);
    const test::ProgramResult result = organise(summary.arguments);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, summary.out);
    write_file(dir / "one" / "log_Bob_1.txt", bob_lines + stamp + "more\n");
  }
}

}  // namespace
}  // namespace vorlen
