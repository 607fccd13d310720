// vorlen-logs clean-files: the multi-file run on the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/log_lines.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

using test::TS;
// With the default channels the SAY line is kept and the TELL line dropped, which is where "1
// lines kept out of 2" in done_line() comes from.
const std::string two_line_log = TS + "(SAY) * You say: hi\n" + TS + "(TELL) * psst\n";

// Gives each test a fresh temporary folder with three copies of the same log in a and b. Two file
// names carry a character name, bob and ann, and chat.txt carries none, so the tests can tell
// where a replaced name came from.
class CleanFiles : public testing::Test {
 protected:
  TempDir dir;
  // Initialised from dir, so it must stay declared after it. Tests may assign another folder
  // before they call run(), which reads the member at each call.
  fs::path out = dir / "out";
  void SetUp() override {
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    fs::create_directories(out);
    for (const char* name : {"a/log_bob_1.txt", "b/log_ann_2.txt", "b/chat.txt"}) {
      write_file(dir / name, two_line_log);
    }
  }
  // Input paths are relative to the temporary folder and are passed in the order given, which
  // matters because a name carries over from one file to the next. Passing {} as options leaves
  // names alone, so results then begin with "You say".
  test::ProgramResult run(const std::vector<std::string>& inputs,
                          std::vector<std::string> options = {"--replace-charname"}) {
    std::vector<std::string> arguments{"clean-files", "--output-dir", out.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    for (const std::string& input : inputs) arguments.push_back((dir / input).string());
    return test::run_program(VORLEN_LOGS_PATH, arguments);
  }
  // Fits only inputs with one kept line out of two, such as two_line_log.
  std::string done_line(const std::string& input) {
    return (dir / input).string() + ": Processing done! (1 lines kept out of 2 original lines)\n";
  }
};

TEST_F(CleanFiles, EachFileUnderItsOwnNameWithTheNameFromItsFileName) {
  const auto result = run({"a/log_bob_1.txt", "b/log_ann_2.txt", "b/chat.txt"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // Standard output is compared whole, so the reports must come in the order of the inputs, with
  // nothing between them.
  EXPECT_EQ(result.out,
            done_line("a/log_bob_1.txt") + done_line("b/log_ann_2.txt") + done_line("b/chat.txt"));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(read_file(out / "log_bob_1.txt"), "Bob say: hi\n");
  EXPECT_EQ(read_file(out / "log_ann_2.txt"), "Ann say: hi\n");
  EXPECT_EQ(read_file(out / "chat.txt"), "Ann say: hi\n");  // keeps the last name
}

TEST_F(CleanFiles, AMissingPathIsReportedAndTheRunGoesOn) {
  // The missing file stands in the middle on purpose: the file after it shows both that the run
  // continued and which name it was left with, Cat and not Bob.
  const auto result = run({"a/log_bob_1.txt", "gone/log_cat.txt", "b/chat.txt"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, done_line("a/log_bob_1.txt") + done_line("b/chat.txt"));
  EXPECT_NE(result.err.find((dir / "gone/log_cat.txt").string() + ": does not exist"),
            std::string::npos)
      << result.err;
  // The missing file still named the character for the file after it.
  EXPECT_EQ(read_file(out / "chat.txt"), "Cat say: hi\n");
}

TEST_F(CleanFiles, AGivenNameNamesEveryFile) {
  // The given name wins over bob in the first file name, and each of its words gets a capital:
  // "ann lee" becomes "Ann Lee".
  const auto result =
      run({"a/log_bob_1.txt", "b/chat.txt"}, {"--replace-charname", "--name", "ann lee"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_file(out / "log_bob_1.txt"), "Ann Lee say: hi\n");
  EXPECT_EQ(read_file(out / "chat.txt"), "Ann Lee say: hi\n");
}

TEST_F(CleanFiles, ANamelessFileWithNoNameBeforeItIsRefusedAlone) {
  // The same files as elsewhere but with the nameless one first: names carry forward only, so Bob
  // from the second file cannot help chat.txt.
  const auto result = run({"b/chat.txt", "a/log_bob_1.txt"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("needs --name"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(out / "chat.txt"));
  EXPECT_EQ(result.out, done_line("a/log_bob_1.txt"));
}

TEST_F(CleanFiles, AnOutputFolderHoldingTheInputsNeverOverwritesThem) {
  // The result keeps the base name of its input, so a/log_bob_1.txt would be written onto itself.
  out = dir / "a";
  const auto result = run({"a/log_bob_1.txt"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("input file itself"), std::string::npos) << result.err;
  EXPECT_EQ(read_file(dir / "a/log_bob_1.txt"), two_line_log);
}

// Exit code 2 is for a command line that is refused, as opposed to 1, which the other tests expect
// when a file in the list fails.
TEST_F(CleanFiles, UsageErrorsExitTwo) {
  EXPECT_EQ(
      test::run_program(VORLEN_LOGS_PATH, {"clean-files", (dir / "b/chat.txt").string()}).exit_code,
      2);  // no --output-dir
  EXPECT_EQ(
      test::run_program(VORLEN_LOGS_PATH, {"clean-files", "--output-dir", out.string()}).exit_code,
      2);  // no input
  EXPECT_EQ(run({"b/chat.txt"}, {"--channels", "WHISPER"}).exit_code, 2);
}

// The reported loss: with the output folder B, B's own log is a later input of the
// list. Both files are refused before anything is written, naming both paths.
TEST_F(CleanFiles, AnOutputThatIsAnInputOfTheListIsRefusedBeforeTheFirstFile) {
  // Gives this log a different text from its namesake in b. Had it been cleaned into b, the log
  // there would read "You say: from a" and the comparison with two_line_log would fail.
  write_file(dir / "a" / "log_ann_2.txt", TS + "(SAY) * You say: from a\n");
  const std::string b_log = (dir / "b" / "log_ann_2.txt").string();
  std::vector<std::string> arguments{"clean-files",
                                     "--output-dir",
                                     (dir / "b").string(),
                                     (dir / "a" / "log_ann_2.txt").string(),
                                     b_log,
                                     (dir / "a" / "log_bob_1.txt").string()};
  const auto result = test::run_program(VORLEN_LOGS_PATH, arguments);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(read_file(b_log), two_line_log);
  EXPECT_NE(result.err.find((dir / "a" / "log_ann_2.txt").string() + ": its output " + b_log +
                            " is also an input of this list;"),
            std::string::npos)
      << result.err;
  // The log in b maps onto itself, so it gets a message of its own besides the one for the log
  // from a.
  EXPECT_NE(result.err.find(b_log + ": is the input file itself"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, done_line("a/log_bob_1.txt"));  // the others run
  EXPECT_EQ(read_file(dir / "b" / "log_bob_1.txt"), "You say: hi\n");
}

// Two inputs with one base name: a warning, then the later result replaces the earlier.
TEST_F(CleanFiles, SameBaseNameIsWarnedAboutAndTheLaterResultStays) {
  // SetUp makes no such file in b; this one shares its base name with the log in a, and its text
  // shows whose result was written last.
  write_file(dir / "b" / "log_bob_1.txt", TS + "(SAY) * You say: later\n");
  const auto result = run({"a/log_bob_1.txt", "b/log_bob_1.txt"}, {});
  // A clash between two outputs is only a warning, so the exit code stays 0, unlike an output that
  // is also an input.
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "vorlen-logs: warning: " + (dir / "a/log_bob_1.txt").string() + " and " +
                            (dir / "b/log_bob_1.txt").string() + " both write " +
                            (out / "log_bob_1.txt").string() +
                            "; the later one's result replaces the earlier one's\n");
  EXPECT_EQ(read_file(out / "log_bob_1.txt"), "You say: later\n");
}

// A raw log where a result should go is kept unless --force is given.
TEST_F(CleanFiles, ARawLogInTheOutputFolderNeedsForce) {
  write_file(out / "log_bob_1.txt", two_line_log);
  // The second input has no log in its way. Its result must appear although the first is refused
  // and the exit code is 1.
  const auto kept = run({"a/log_bob_1.txt", "b/log_ann_2.txt"}, {});
  EXPECT_EQ(kept.exit_code, 1);
  EXPECT_NE(kept.err.find((out / "log_bob_1.txt").string() + ": looks like a chat log"),
            std::string::npos)
      << kept.err;
  EXPECT_NE(kept.err.find("--force"), std::string::npos);
  EXPECT_EQ(read_file(out / "log_bob_1.txt"), two_line_log);
  EXPECT_EQ(read_file(out / "log_ann_2.txt"), "You say: hi\n");
  const auto forced = run({"a/log_bob_1.txt"}, {"--force"});
  EXPECT_EQ(forced.exit_code, 0) << forced.err;
  EXPECT_EQ(read_file(out / "log_bob_1.txt"), "You say: hi\n");
}

TEST_F(CleanFiles, AMissingOutputFolderIsCreatedWithItsParents) {
  // Neither new nor the folders below it exist yet, so creating only the last one would fail.
  out = dir / "new/cleaned/logs";
  const auto result = run({"a/log_bob_1.txt"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, done_line("a/log_bob_1.txt"));
  EXPECT_EQ(read_file(out / "log_bob_1.txt"), "Bob say: hi\n");
}

TEST_F(CleanFiles, AnOutputFolderThatCannotBeMadeIsRefusedAndLeavesNothing) {
  struct Case {
    fs::path output;
    // A single path, relative to the temporary folder, despite the plural.
    std::string inputs;
    std::string message;  // the whole of standard error
  };
  const fs::path file = dir / "a/log_bob_1.txt";
  const std::vector<Case> cases = {
      // A file stands where a parent folder would go: nothing is read.
      {file / "cleaned", "b/log_ann_2.txt",
       (file / "cleaned").string() + ": cannot create the folder: Not a directory"},
      // The folders were made, but no file was cleaned into them: they go again.
      {dir / "new/cleaned", "gone/log_cat.txt",
       (dir / "gone/log_cat.txt").string() + ": does not exist"},
  };
  for (const Case& c : cases) {
    // run() takes the output folder from this member, so it has to be set before the call.
    out = c.output;
    const auto result = run({c.inputs});
    EXPECT_EQ(result.exit_code, 1) << c.output;
    // Compared whole, so in the first case any further message about the input would fail the
    // test.
    EXPECT_EQ(result.err, "vorlen-logs: " + c.message + "\n");
    EXPECT_EQ(result.out, "");
  }
  // The file used as a parent folder must keep its contents.
  EXPECT_EQ(read_file(file), two_line_log);
  // Checks the topmost created folder, so removing only new/cleaned and leaving its parent would
  // not be enough.
  EXPECT_FALSE(fs::exists(dir / "new"));
}

}  // namespace
}  // namespace vorlen
