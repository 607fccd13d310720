// vorlen-logs merge through the real program: the merged log, the report, the
// options that name logs, and the logs and outputs it refuses.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/line_ends.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::as_written;
using test::read_file;
using test::write_file;

// Anna's evening, and Bob's of the same evening on a clock three hours ahead.
const std::string anna_log =
    "2023/01/15 20:00:05 (SAY) * You say: hello Bob\n"
    "2023/01/15 20:00:09 (SAY) * Bob says: hi Anna\n"
    "2023/01/15 20:00:12 (SAY) * You say: how are you?\n"
    "2023/01/15 20:00:30 (SYSTEM) * You feel rested.\n";
// Less three hours, Bob's times differ from Anna's by one second at most: 23:00:06 becomes
// 20:00:06 against her 20:00:05, and 23:00:08 becomes 20:00:08 against 20:00:09. Each log calls
// its own character You, so the three shared messages match only once You is read as that
// character's name.
const std::string bob_log =
    "2023/01/15 23:00:06 (SAY) * Anna says: hello Bob\n"
    "2023/01/15 23:00:08 (SAY) * You say: hi Anna\n"
    "2023/01/15 23:00:12 (SAY) * Anna says: how are you?\n"
    "2023/01/15 23:00:20 (SAY) * You say: fine\n";
// Of two copies, the one from the listener's log is expected, with the speaker's name in it:
// Anna's words come from Bob's log at his shifted time, 20:00:06, and Bob's "hi Anna" from her log
// at 20:00:09. Lines that one log alone has, "fine" and the (SYSTEM) line, are kept too.
const std::string evening =
    "2023/01/15 20:00:06 (SAY) * Anna says: hello Bob\n"
    "2023/01/15 20:00:09 (SAY) * Bob says: hi Anna\n"
    "2023/01/15 20:00:12 (SAY) * Anna says: how are you?\n"
    "2023/01/15 20:00:20 (SAY) * Bob says: fine\n"
    "2023/01/15 20:00:30 (SYSTEM) * You feel rested.\n";

class MergeCommand : public testing::Test {
 protected:
  test::TempDir dir;
  std::string anna = (dir / "log_Anna.txt").string();
  std::string bob = (dir / "log_Bob.txt").string();
  std::string output = (dir / "evening.txt").string();
  void SetUp() override {
    write_file(anna, anna_log);
    write_file(bob, bob_log);
  }
  // Runs vorlen-logs, or another program when the first word is a path ("/usr/bin/env").
  static test::ProgramResult run(std::vector<std::string> arguments) {
    if (arguments.empty() || arguments.front().front() != '/') {
      return test::run_program(VORLEN_LOGS_PATH, arguments);
    }
    // Copied before the erase, which moves the next word to the front; run_program takes the
    // program apart from its arguments.
    const std::string program = arguments.front();
    arguments.erase(arguments.begin());
    return test::run_program(program, arguments);
  }
};

TEST_F(MergeCommand, WritesTheMergedLogAndReportsEachLog) {
  const auto merged = run({"merge", anna, bob, "-o", output});
  ASSERT_EQ(merged.exit_code, 0) << merged.err;
  EXPECT_EQ(read_file(output), as_written(evening));
  EXPECT_EQ(merged.out, "");
  // The counts add up: 4 and 4 lines read make 8, 2 and 3 written make 5, and the 3 between are
  // the dropped copies. The offset is what is added to a log's times to bring them to the first
  // log's clock, so a clock three hours ahead has -03:00.
  EXPECT_EQ(merged.err,
            "Merged 2 logs into " + output + ": 5 lines written of 8 read\n  " + anna +
                ": Anna, offset +00:00 (the merge's clock), 4 lines read, 2 written, 2 "
                "duplicates dropped\n  " +
                bob +
                ": Bob, offset -03:00 (found from 3 shared messages), 4 lines read, 3 written, "
                "1 duplicate dropped\n");
}

TEST_F(MergeCommand, PrintsTheReportAsJson) {
  const auto merged = run({"merge", anna, bob, "-o", output, "--json"});
  ASSERT_EQ(merged.exit_code, 0) << merged.err;
  // Position 0 ties the match to the start, so nothing may come before the opening brace on
  // standard error.
  EXPECT_EQ(merged.err.rfind("{\n  \"output\": \"" + output + "\",\n  \"lines_read\": 8,\n", 0), 0U)
      << merged.err;
  EXPECT_NE(merged.err.find("{\"log\": \"" + bob +
                            "\", \"character\": \"Bob\", \"offset\": \"-03:00\", "
                            "\"offset_seconds\": -10800, \"offset_from\": \"measured\", "
                            "\"shared_messages\": 3, \"lines_read\": 4, \"lines_written\": 3, "
                            "\"duplicates_dropped\": 1}"),
            std::string::npos)
      << merged.err;
  EXPECT_NE(merged.err.find("\"warnings\": []\n}\n"), std::string::npos) << merged.err;
}

// The merged log is a raw log: the other commands take it as they take the game's.
TEST_F(MergeCommand, WritesALogThatTheOtherCommandsRead) {
  const auto merged = run({"merge", anna, bob, "-o", "-", "-q"});
  ASSERT_EQ(merged.exit_code, 0) << merged.err;
  EXPECT_EQ(merged.out, as_written(evening));
  EXPECT_EQ(merged.err, "");
  write_file(output, merged.out);
  const auto cleaned = run({"clean", output, "-", "-q"});
  EXPECT_EQ(cleaned.out, as_written("Anna says: hello Bob\nBob says: hi Anna\n"
                                    "Anna says: how are you?\nBob says: fine\n"));
  // In Bob's own log this line reads "You say: fine"; the merge has put his name there, which
  // gives --speaker something to match.
  const auto found = run({"search", "fine", output, "--speaker", "Bob"});
  EXPECT_EQ(found.exit_code, 0) << found.err;
  EXPECT_NE(found.out.find("Bob says: fine"), std::string::npos) << found.out;
}

TEST_F(MergeCommand, NamesAndOffsetsAreGivenByLogOrFileName) {
  const std::string other = (dir / "bob-old.txt").string();
  fs::rename(bob, other);
  // --name finds its log by file name and --offset by whole path. The offset is four seconds short
  // of three hours, so Bob's times land four seconds later than in the measured merge: "hi Anna"
  // at 20:00:12, three seconds from Anna's 20:00:09, is dropped as a copy, while "hello Bob" at
  // 20:00:10 is five from her 20:00:05, and both stay.
  const auto merged = run({"merge", anna, other, "-o", "-", "-q", "--name", "bob-old.txt=bob",
                           "--offset", other + "=-02:59:56"});
  ASSERT_EQ(merged.exit_code, 0) << merged.err;
  // Three seconds apart are copies of one message; four and five are two.
  EXPECT_EQ(merged.out, as_written("2023/01/15 20:00:05 (SAY) * Anna say: hello Bob\n"
                                   "2023/01/15 20:00:09 (SAY) * Bob says: hi Anna\n"
                                   "2023/01/15 20:00:10 (SAY) * Anna says: hello Bob\n"
                                   "2023/01/15 20:00:12 (SAY) * Anna says: how are you?\n"
                                   "2023/01/15 20:00:16 (SAY) * Anna says: how are you?\n"
                                   "2023/01/15 20:00:24 (SAY) * Bob says: fine\n"
                                   "2023/01/15 20:00:30 (SYSTEM) * You feel rested.\n"));
}

TEST_F(MergeCommand, WarnsWhenTooFewMessagesSetAClockOrALogIsEmpty) {
  write_file(bob, "2023/01/15 21:00:00 (SAY) * Carl says: late\n");
  const std::string empty = (dir / "log_Mira.txt").string();
  write_file(empty, "");
  // -q silences the report but not the warnings, which come in the order of the logs.
  const auto merged = run({"merge", anna, bob, empty, "-o", output, "-q"});
  ASSERT_EQ(merged.exit_code, 0) << merged.err;
  EXPECT_EQ(merged.err, "vorlen-logs: warning: " + bob +
                            ": offset taken as +00:00: it shares no message with " + anna +
                            " among the first 10000 chat lines of each, and it takes 3 to set "
                            "its clock by (--offset " +
                            bob + "=+HH:MM sets it)\nvorlen-logs: warning: " + empty +
                            ": is empty, and adds nothing to the merge\n");
  // Bob's log holds a line: this is a merge of two characters, Anna's lines told so.
  EXPECT_EQ(read_file(output), as_written("2023/01/15 20:00:05 (SAY) * Anna say: hello Bob\n"
                                          "2023/01/15 20:00:09 (SAY) * Bob says: hi Anna\n"
                                          "2023/01/15 20:00:12 (SAY) * Anna say: how are you?\n"
                                          "2023/01/15 20:00:30 (SYSTEM) * You feel rested.\n"
                                          "2023/01/15 21:00:00 (SAY) * Carl says: late\n"));
}

TEST_F(MergeCommand, RefusesACommandLineThatMeansNoMerge) {
  const std::string noname = (dir / "notes.txt").string();
  write_file(noname, anna_log);
  std::vector<std::string> sixty_five_logs = {"merge", "-o", output};
  // One log more than the limit of 64. The same path serves for all of them, as the count is what
  // gets refused.
  sixty_five_logs.insert(sixty_five_logs.end(), 65, anna);
  struct Case {
    std::vector<std::string> arguments;
    std::string message;  // the first line on standard error
  };
  // The --offset case gives a file name and gets the whole path back, so the log is looked up
  // before the value is refused. The --tolerance range ends at 86400, the seconds in a day, and -1
  // has to be taken as the option's value rather than as another option.
  const std::vector<Case> cases = {
      {{"merge", anna, "-o", output}, "vorlen-logs: LOG: At least 2 required but received 1"},
      {{"merge", anna, bob}, "vorlen-logs: --output is required"},
      {{"merge", anna, noname, "-o", output},
       "vorlen-logs: " + noname + ": its file name holds no log_NAME; give --name " + noname +
           "=NAME"},
      {{"merge", anna, bob, "-o", output, "--name", "log_Carl.txt=Carl"},
       "vorlen-logs: --name log_Carl.txt=...: names none of the logs to merge"},
      {{"merge", anna, bob, "-o", output, "--name", "Carl"},
       "vorlen-logs: --name Carl: give LOG=VALUE"},
      {{"merge", anna, bob, "-o", output, "--offset", "log_Bob.txt=3h"},
       "vorlen-logs: --offset " + bob + "=3h: not an offset; write it as +HH:MM or -HH:MM:SS"},
      {{"merge", anna, "-", "-o", output}, "vorlen-logs: merge reads files, not standard input"},
      {sixty_five_logs, "vorlen-logs: merge takes at most 64 logs at once"},
      {{"merge", anna, bob, "-o", output, "--tolerance", "100000"},
       "vorlen-logs: --tolerance 100000: give a whole number from 0 to 86400"},
      {{"merge", anna, bob, "-o", output, "--tolerance", "-1"},
       "vorlen-logs: --tolerance -1: give a whole number from 0 to 86400"},
  };
  for (const Case& c : cases) {
    const auto refused = run(c.arguments);
    // Exit code 2 marks a command line that is refused; refusals over the files themselves, in the
    // next test, give 1.
    EXPECT_EQ(refused.exit_code, 2) << testing::PrintToString(c.arguments);
    EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')), c.message);
    EXPECT_FALSE(fs::exists(output)) << testing::PrintToString(c.arguments);
  }
}

TEST_F(MergeCommand, RefusesLogsAndOutputsItMustNotTouch) {
  fs::create_directory(dir / "log_Folder");
  // The length is given because the data holds NUL bytes: built from the pointer alone, the string
  // would end at the first, after 8 of its 16 bytes.
  write_file(dir / "log_Pic.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  write_file(dir / "earlier.txt", anna_log);
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::string folder = (dir / "log_Folder").string();
  const std::string picture = (dir / "log_Pic.png").string();
  const std::string earlier = (dir / "earlier.txt").string();
  const std::string missing = (dir / "log_Nobody.txt").string();
  const std::vector<Case> cases = {
      {{"merge", anna, missing, "-o", output},
       "vorlen-logs: " + missing + ": cannot open for reading: No such file or directory"},
      {{"merge", anna, folder, "-o", output},
       "vorlen-logs: " + folder + ": is a directory, not a log file"},
      {{"merge", anna, picture, "-o", output},
       "vorlen-logs: " + picture + ": holds NUL bytes: a binary file, not a chat log"},
      {{"merge", anna, bob, "-o", bob},
       "vorlen-logs: " + bob +
           ": is one of the logs to merge; choose another output file so that no log is "
           "overwritten"},
      {{"merge", anna, bob, "-o", earlier},
       "vorlen-logs: " + earlier +
           ": looks like a chat log, not a cleaned file; it was left as it is (--force "
           "replaces it)"},
  };
  for (const Case& c : cases) {
    const auto refused = run(c.arguments);
    EXPECT_EQ(refused.exit_code, 1) << testing::PrintToString(c.arguments);
    EXPECT_EQ(refused.err, c.message + "\n");
    EXPECT_FALSE(fs::exists(output));
  }
  // Two of the cases name these files as the output, so they must still hold what was there
  // before.
  EXPECT_EQ(read_file(bob), bob_log);
  EXPECT_EQ(read_file(earlier), anna_log);
  const auto forced = run({"merge", anna, bob, "-o", earlier, "--force", "-q"});
  EXPECT_EQ(forced.exit_code, 0) << forced.err;
  EXPECT_EQ(read_file(earlier), as_written(evening));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 5)
      << "no file but the logs, the folder, the picture and the output";
}

// A disk that fails halfway through a log, after the merge has begun writing: the
// output stays as it was, and nothing is left beside it.
TEST_F(MergeCommand, AReadThatFailsHalfwayLeavesTheOutputAsItWas) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer runtime must be the first library loaded";
#endif
  std::string long_log;
  for (int i = 0; i < 40000; ++i) {
    long_log += "2023/01/15 21:" + std::string(i / 600 % 60 < 10 ? "0" : "") +
                std::to_string(i / 600 % 60) + ":" + (i / 10 % 60 < 10 ? "0" : "") +
                std::to_string(i / 10 % 60) + " (SAY) * Mira says: line " + std::to_string(i) +
                "\n";
  }
  write_file(bob, long_log);
  // Not a chat log, so the run isn't refused for its output and gets as far as reading.
  write_file(output, "notes of mine\n");
  // The first word begins with a slash, so run starts env, which sets the variables for this one
  // program. LD_PRELOAD has the library loaded ahead of the others, and the failure is asked for
  // at three quarters of the file's bytes, so that the merge has begun by then.
  const auto failed = run({"/usr/bin/env", "LD_PRELOAD=" VORLEN_FAILING_READ_PATH,
                           "VORLEN_TEST_FAIL_FILE=" + fs::canonical(bob).string(),
                           "VORLEN_TEST_FAIL_AFTER=" + std::to_string(long_log.size() * 3 / 4),
                           VORLEN_LOGS_PATH, "merge", anna, bob, "-o", output});
  EXPECT_EQ(failed.exit_code, 1) << failed.err;
  EXPECT_EQ(failed.err, "vorlen-logs: " + bob + ": cannot read: Input/output error\n");
  EXPECT_EQ(read_file(output), "notes of mine\n");
  // Anna's log, Bob's log and the output: a partial file would be the fourth entry.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

// Ctrl+C in the middle of a merge: exit code 130, the output as it was, nothing beside it.
TEST_F(MergeCommand, CtrlCStopsAndLeavesTheOutputAsItWas) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer runtime must be the first library loaded";
#endif
  std::string long_log;
  for (int i = 0; i < 200000; ++i) {
    long_log += "2023/01/15 21:00:00 (SAY) * Mira says: line " + std::to_string(i) + "\n";
  }
  write_file(bob, long_log);
  write_file(output, "notes of mine\n");
  // Started without waiting for its end, so that the test can watch the folder and send a signal
  // meanwhile; wait collects the result.
  test::StartedProgram merge("/usr/bin/env",
                             {"LD_PRELOAD=" VORLEN_SLOW_READ_PATH, "VORLEN_TEST_READ_PAUSE_MS=50",
                              VORLEN_LOGS_PATH, "merge", anna, bob, "-o", output});
  // Waits for the merge to be under way: its partial file beside the output.
  const auto partial_exists = [this] {
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      if (entry.path().filename().string().find(".vorlen-partial-") != std::string::npos) {
        return true;
      }
    }
    return false;
  };
  // Looks every 10 milliseconds and gives up after 6000 looks, which is about a minute of sleep.
  for (int look = 0; look < 6000 && !partial_exists(); ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A signal sent before the partial file exists would not test its removal, so the test ends here
  // if there is none.
  ASSERT_TRUE(partial_exists());
  merge.send(SIGINT);
  const test::ProgramResult result = merge.wait();
  // 130 is 128 plus 2, the number of SIGINT, as shells report a program ended by it.
  EXPECT_EQ(result.exit_code, 130) << result.err;
  EXPECT_EQ(result.err, "vorlen-logs: interrupted; " + output + " was left as it was\n");
  EXPECT_EQ(read_file(output), "notes of mine\n");
  // Checked after wait, when the program has ended and can no longer remove the file.
  EXPECT_FALSE(partial_exists());
}

}  // namespace
}  // namespace vorlen
