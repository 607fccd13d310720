/*
 * Runs the organiser over small input folders and compares the whole output tree with the expected
 * one. A test writes logs below in, sets or clears name_field, calls organise and then looks at
 * the files below out, the result and the field. The field carries state from one run to the next:
 * a run leaves a name in it, and a run that finds one there files everything under it, so tests
 * that run again clear it first when names should come from the logs. Where a test has several
 * logs, they lie in folders one below the other, which fixes the order they are read in.
 */
#include "organise/log_organiser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "organiser_fixture.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::day15;
using test::file_tree;
using test::FileTree;

class Organise : public test::OrganiserTest {};

// Has no line end, so each test adds its own text and ending.
const std::string day16 = "2023/01/16 11:00:00 (SAY) * ";
// Relative to out, and right only for the name bob and a first run into an empty folder; later
// runs add a counter before the extension.
const std::string day15_path = "bob/2023/01/log_bob_2023_01_15.log";
const std::string day16_path = "bob/2023/01/log_bob_2023_01_16.log";

TEST_F(Organise, LinesGoToTheirDayOrToTheManualCheckFile) {
  // All three kinds of line end come out as a single \n, and the missing one at the end stays
  // missing. In "and/or no date" the character three after the slash is a blank, so the line is
  // undated and follows day 15. The unreadable line before it went to the manual-check file
  // without ending that day.
  log("log_Bob_1.txt", "undated first line\r\n" + day15 + "a\r" + "wrapped line\n" +
                           "2023/x1/y2 looks like a date but is not\n" + "and/or no date\n" +
                           day16 + "b\n" + "2023/01/16 no line end");
  const OrganiseResult result = organise();
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(file_tree(out), (FileTree{
                                {"log_bob_manual_check.log",
                                 "undated first line\n2023/x1/y2 looks like a date but is not\n"},
                                {day15_path, day15 + "a\nwrapped line\nand/or no date\n"},
                                {day16_path, day16 + "b\n2023/01/16 no line end"},
                            }));
  EXPECT_EQ(name_field, "Bob");
  EXPECT_EQ(result.names, std::vector<std::string>{"bob"});
  EXPECT_EQ(result.done.files, 1u);
  EXPECT_EQ(result.done.lines, 7u);
}

// Years are padded to four places, months and days to two, with the sign counted: -5/-1/3 gives
// -005, -1 and 03. The lines themselves keep their own spelling.
TEST_F(Organise, DaysOfAnyNumberAreWrittenPadded) {
  log("log_bob.txt", "99999999999999999999999/01/01 far\n-5/-1/3 before\n0/00/00 zero\n");
  organise();
  EXPECT_EQ(file_tree(out),
            (FileTree{
                {"log_bob_manual_check.log", ""},
                {"bob/99999999999999999999999/01/log_bob_99999999999999999999999_01_01.log",
                 "99999999999999999999999/01/01 far\n"},
                {"bob/-005/-1/log_bob_-005_-1_03.log", "-5/-1/3 before\n"},
                {"bob/0000/00/log_bob_0000_00_00.log", "0/00/00 zero\n"},
            }));
}

// A line of the year -1 is a date like any other: undated lines after it go with it,
// and lines before the first date still go to the manual-check file.
TEST_F(Organise, TheYearMinusOneIsADateLikeAnyOther) {
  log("log_bob.txt", "before any date\n-1/01/15 a\nwith a\n-1/-1/-1 b\nwith b\n");
  // The year -0001 is read as -1 and padded to -001, so it gives the same folder name as the -1 in
  // the other log.
  log("x/log_ann.txt", "-0001/01/15 c\nwith c\n");
  organise();
  EXPECT_EQ(file_tree(out), (FileTree{
                                {"log_bob_manual_check.log", "before any date\n"},
                                {"bob/-001/01/log_bob_-001_01_15.log", "-1/01/15 a\nwith a\n"},
                                {"bob/-001/-1/log_bob_-001_-1_-1.log", "-1/-1/-1 b\nwith b\n"},
                                {"log_ann_manual_check.log", ""},
                                {"ann/-001/01/log_ann_-001_01_15.log", "-0001/01/15 c\nwith c\n"},
                            }));
}

// Records the files in the order the run reads them.
class VisitOrder : public OrganiseObserver {
 public:
  std::vector<std::string> files;
  void file_started(const fs::path& file) override { files.push_back(file.filename().string()); }
};

// The first log leaves day 15 and comes back to it, and the second adds to it once more, so a day
// file met again within a run must be continued, not started afresh or given a counter.
TEST_F(Organise, OneDayFromSeveralFilesGoesToOneFileInVisitingOrder) {
  // The later file is read first: it lies in the top folder.
  log("log_bob_2.txt", day15 + "late\n" + day16 + "next day\n" + day15 + "back again\n");
  log("old/log_bob_1.txt", day15 + "early\n");
  VisitOrder order;
  const OrganiseResult result = organise(&order);
  EXPECT_EQ(order.files, (std::vector<std::string>{"log_bob_2.txt", "log_bob_1.txt"}));
  EXPECT_EQ(result.day_files, 2u);  // a day file opened again is not counted again
  const FileTree files = file_tree(out);
  EXPECT_EQ(files.at(day15_path), day15 + "late\n" + day15 + "back again\n" + day15 + "early\n");
  EXPECT_EQ(files.at(day16_path), day16 + "next day\n");
}

TEST_F(Organise, ALastLineWithoutEndIsContinuedByTheNextFile) {
  log("log_bob_1.txt", day15 + "no end");
  // The undated line does not reach the day file: the day reached in one log is not carried into
  // the next, so lines before a log's first date go to the manual-check file.
  log("more/log_bob_2.txt", "undated\n" + day15 + "second\n");
  organise();
  EXPECT_EQ(file_tree(out).at(day15_path), day15 + "no end" + day15 + "second\n");
}

TEST_F(Organise, LaterRunsWriteBesideAndNeverChangeEarlierFiles) {
  log("log_bob_1.txt", "undated\n" + day15 + "a\n");
  organise();
  const FileTree first = file_tree(out);
  for (const char* counter : {"_1", "_2"}) {
    name_field.clear();
    organise();
    const FileTree now = file_tree(out);
    for (const auto& [path, content] : first) EXPECT_EQ(now.at(path), content) << path;
    EXPECT_EQ(now.at("log_bob_manual_check" + std::string(counter) + ".log"), "undated\n");
    EXPECT_EQ(now.at("bob/2023/01/log_bob_2023_01_15" + std::string(counter) + ".log"),
              day15 + "a\n");
  }
  // Three runs, each with a manual-check file and one day file.
  EXPECT_EQ(file_tree(out).size(), 6u);
}

TEST_F(Organise, NamesDifferingInCaseShareFiles) {
  log("log_Bob_1.txt", day15 + "one\n");
  log("x/log_BOB_2.txt", day15 + "two\n");
  log("x/y/log_bob_3.txt", day15 + "three\n");
  const OrganiseResult result = organise();
  const FileTree files = file_tree(out);
  EXPECT_EQ(files.size(), 2u);
  EXPECT_EQ(files.at(day15_path), day15 + "one\n" + day15 + "two\n" + day15 + "three\n");
  // The field keeps the spelling of the last log read, while the names in the result are
  // lower-cased and listed once.
  EXPECT_EQ(name_field, "bob");
  EXPECT_EQ(result.names, std::vector<std::string>{"bob"});
}

TEST_F(Organise, EachFileUnderItsOwnNameAndNamelessFilesUnderTheLastOne) {
  log("log_Ann_1.txt", day15 + "ann\n");
  log("a/log_Bob_1.txt", day15 + "bob\n");
  log("a/b/chat.txt", day15 + "whose?\n");
  const OrganiseResult result = organise();
  const FileTree files = file_tree(out);
  EXPECT_EQ(files.at("ann/2023/01/log_ann_2023_01_15.log"), day15 + "ann\n");
  EXPECT_EQ(files.at(day15_path), day15 + "bob\n" + day15 + "whose?\n");
  EXPECT_EQ(name_field, "Bob");
  EXPECT_EQ(result.names, (std::vector<std::string>{"ann", "bob"}));

  // Started again without clearing the field: everything goes under that name.
  fs::remove_all(out);
  fs::create_directory(out);
  // The field still holds "Bob" from the run above, so Ann's lines go to bob too.
  organise();
  EXPECT_EQ(file_tree(out).at(day15_path), day15 + "ann\n" + day15 + "bob\n" + day15 + "whose?\n");
}

TEST_F(Organise, ANamelessFirstFileGoesUnderTheEmptyName) {
  log("chat.txt", day15 + "who?\n");
  organise();
  // With an empty name there is no name folder, and the two underscores around the name meet.
  EXPECT_EQ(file_tree(out), (FileTree{{"log__manual_check.log", ""},
                                      {"2023/01/log__2023_01_15.log", day15 + "who?\n"}}));
  EXPECT_EQ(name_field, "");
}

TEST_F(Organise, ATypedNameFilesEveryFileAndStays) {
  // Upper case is lowered beyond ASCII as well, and leading blanks are kept in both folder and
  // file names.
  for (const std::string typed : {"Zed Ä", "  x"}) {
    fs::remove_all(out);
    fs::create_directory(out);
    log("log_bob_1.txt", day15 + "a\n");
    name_field = typed;
    const OrganiseResult result = organise();
    const std::string lower = typed == "  x" ? "  x" : "zed ä";
    EXPECT_EQ(file_tree(out),
              (FileTree{{"log_" + lower + "_manual_check.log", ""},
                        {lower + "/2023/01/log_" + lower + "_2023_01_15.log", day15 + "a\n"}}));
    EXPECT_EQ(name_field, typed);
    EXPECT_EQ(result.names, std::vector<std::string>{lower});
  }
}

// Says stop from its nth question on.
class CancelAt : public OrganiseObserver {
 public:
  explicit CancelAt(int question) : question_(question) {}
  // Goes on saying stop once the question is reached, however often it is asked again.
  bool cancelled() override { return ++asked_ >= question_; }

 private:
  int question_;
  int asked_ = 0;
};

// The run is asked before each file and before each line: a stop keeps every line
// filed before it, reads nothing after it and says in which file it stopped.
TEST_F(Organise, ACancelledRunKeepsWhatWasFiledAndSaysWhere) {
  std::string bob_lines;
  for (int i = 0; i < 1500; ++i) bob_lines += day15 + std::to_string(i) + "\n";
  std::string first_1024;
  for (int i = 0; i < 1024; ++i) first_1024 += day15 + std::to_string(i) + "\n";
  struct Case {
    int question;
    std::string file;  // below the input folder
    std::uint64_t file_lines, files, lines;
    FileTree tree;
  };
  // Question 1 comes before the first file and question 2 before its first line, so question n + 2
  // finds n lines filed: 1026 stops after 1024. For 1503, one question for the file, 1500 for its
  // lines and one at its end make 1502, and the next comes before Ann's log, whose manual-check
  // file does not exist yet. At question 2 Bob's already does, still empty.
  const std::vector<Case> cases = {
      {1, "log_bob_1.txt", 0, 0, 0, {}},
      {2, "log_bob_1.txt", 0, 0, 0, {{"log_bob_manual_check.log", ""}}},
      {1026,
       "log_bob_1.txt",
       1024,
       0,
       1024,
       {{"log_bob_manual_check.log", ""}, {day15_path, first_1024}}},
      {1503,  // after the 1500 lines and the end of the file
       "sub/log_ann_1.txt",
       0,
       1,
       1500,
       {{"log_bob_manual_check.log", ""}, {day15_path, bob_lines}}},
  };
  log("log_bob_1.txt", bob_lines);
  log("sub/log_ann_1.txt", day16 + "ann\n");
  for (const Case& c : cases) {
    fs::remove_all(out);
    fs::create_directory(out);
    name_field.clear();
    CancelAt observer(c.question);
    const OrganiseResult result = organise(&observer);
    ASSERT_TRUE(result.cancelled) << c.question;
    EXPECT_EQ(result.cancelled->file, (in / fs::path(c.file).make_preferred()).string());
    EXPECT_EQ(result.cancelled->lines, c.file_lines);
    // Counts only files read to their end, while the lines below are those of the whole run, not
    // just of the file it stopped in.
    EXPECT_EQ(result.done.files, c.files);
    EXPECT_EQ(result.done.lines, c.lines);
    EXPECT_FALSE(result.stopped);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(file_tree(out), c.tree) << c.question;
  }
}

TEST_F(Organise, TheMemoIsEmptiedAtTheStartOfEachRun) {
  // An entry left by an earlier run, which would send lines meant for one path to another. The run
  // must drop it and end with just two entries, one for each file it makes; as out was empty, the
  // day file's path maps to itself.
  my_pathes[out / "stale.log"] = out / "stale_9.log";
  log("log_bob_1.txt", day15 + "a\n");
  organise();
  EXPECT_EQ(my_pathes.count(out / "stale.log"), 0u);
  EXPECT_EQ(my_pathes.at(out / day15_path), out / day15_path);
  EXPECT_EQ(my_pathes.size(), 2u);
}

}  // namespace
}  // namespace vorlen
