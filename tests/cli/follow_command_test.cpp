// vorlen-logs follow as a program: a writer appends to the log while it runs, and a
// signal ends it with every whole line written; bad logs and outputs are refused
// before anything is written.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

// Leaves out the line end, so that callers can choose \r\n, \n or nothing at all for a line still
// being written.
std::string said(const std::string& text) {
  return "2023/01/15 21:00:00 (SAY) * " + text;
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file when
// this returns. Binary mode keeps \r\n as given, and a missing file is created.
void append(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// What the file holds once it holds expected, or after a minute of looks.
std::string once_it_holds(const fs::path& path, const std::string& expected) {
  std::string bytes;
  // 6000 looks, 10 milliseconds apart. The last content is returned even when it never matched, so
  // a failing check shows what was there.
  for (int look = 0; look < 6000; ++look) {
    std::error_code error;
    if (fs::exists(path, error)) bytes = test::read_file(path);
    if (bytes == expected) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return bytes;
}

// The parameter is the number of the signal that ends the program.
class FollowCommand : public testing::TestWithParam<int> {};

TEST_P(FollowCommand, ASignalEndsItWithEveryWholeLineWritten) {
  test::TempDir dir;
  const fs::path log = dir / "log_Anna.txt";
  const fs::path out = dir / "scene.txt";
  test::write_file(log, said("we start") + "\r\n");
  // Text from before the start has to survive: follow adds to an output that exists.
  test::write_file(out, "kept from an earlier evening\n");
  test::StartedProgram follow(
      VORLEN_LOGS_PATH, {"follow", log.string(), out.string(), "--from-start", "--contains", "a"});
  std::string expected = "kept from an earlier evening\nwe start\n";
  // Waits until the first line has arrived, so the lines appended next reach a program that is
  // already following.
  ASSERT_EQ(once_it_holds(out, expected), expected);
  // All three texts contain an "a", even "no match", so --contains lets each of them through. The
  // last one is held back solely because its line end is missing.
  append(log, said("one tea") + "\r\n" + said("no match") + "\r\n" + said("half a"));
  expected += "one tea\nno match\n";
  // The signal is sent after both lines are in the output; sent earlier, it could end the program
  // before it had read them.
  ASSERT_EQ(once_it_holds(out, expected), expected);
  follow.send(GetParam());
  const test::ProgramResult result = follow.wait();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(test::read_file(out), expected);  // the half line waits, and is not written
}

INSTANTIATE_TEST_SUITE_P(Signals, FollowCommand, testing::Values(SIGINT, SIGTERM));

TEST(FollowCommandRefusals, BadLogsAndOutputsEndWithExitOneAndWriteNothing) {
  test::TempDir dir;
  const fs::path log = dir / "log_Anna.txt";
  const fs::path other_log = dir / "log_Bob.txt";
  test::write_file(log, said("one") + "\n");
  test::write_file(other_log, said("two") + "\n");
  fs::create_directories(dir / "folder");
  const fs::path fresh = dir / "fresh.txt";
  struct Refusal {
    std::vector<std::string> arguments;
    std::string reason;
  };
  // The reason is a part of the message, not all of it. The case with --force shows that the
  // option does not get past an output that is the log itself.
  const std::vector<Refusal> refusals = {
      {{(dir / "missing.txt").string(), fresh.string()}, "does not exist"},
      {{(dir / "folder").string(), fresh.string()}, "directory"},
      {{"/dev/null", fresh.string()}, "not a regular file"},
      {{log.string(), other_log.string()}, "looks like a chat log"},
      {{log.string(), log.string(), "--force"}, "output file itself"},
      {{log.string(), (dir / "folder").string()}, "is a folder"},
  };
  for (const Refusal& refusal : refusals) {
    std::vector<std::string> arguments{"follow"};
    arguments.insert(arguments.end(), refusal.arguments.begin(), refusal.arguments.end());
    const test::ProgramResult result = test::run_program(VORLEN_LOGS_PATH, arguments);
    EXPECT_EQ(result.exit_code, 1) << refusal.reason;
    EXPECT_NE(result.err.find(refusal.reason), std::string::npos) << result.err;
    // Checked in every round, though just the first three name this file: a bad log must be
    // refused before the output is created.
    EXPECT_FALSE(fs::exists(fresh)) << refusal.reason;
  }
  // Both logs were also given as outputs, so they have to be unchanged.
  EXPECT_EQ(test::read_file(log), said("one") + "\n");
  EXPECT_EQ(test::read_file(other_log), said("two") + "\n");
}

TEST(FollowCommandWait, AMissingLogIsWaitedForAndReadFromItsStart) {
  test::TempDir dir;
  const fs::path log = dir / "log_Anna.txt";
  const fs::path out = dir / "scene.txt";
  test::StartedProgram follow(VORLEN_LOGS_PATH, {"follow", log.string(), out.string(), "--wait"});
  // The log is not written until the output exists. That way the program has certainly started and
  // found no log, which is the situation to be tested.
  for (int look = 0; look < 6000 && !fs::exists(out); ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(fs::exists(out));  // created at the start, when the log was still missing
  append(log, said("first") + "\n");
  // The line arrives without --from-start, though it was in the log from the moment the log
  // appeared.
  ASSERT_EQ(once_it_holds(out, "first\n"), "first\n");
  follow.send(SIGTERM);
  const test::ProgramResult result = follow.wait();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const auto waits = result.err.find("waiting for it");
  // The notice may come once at most. If it is not there at all, npos + 1 wraps to 0 and the
  // second search finds nothing either.
  EXPECT_EQ(result.err.find("waiting for it", waits + 1), std::string::npos) << result.err;
}

// Follows a log into out until out holds a line, then ends it by SIGTERM: under
// `script`, which gives it a terminal as standard error, or without one.
test::ProgramResult follow_until_a_line(const std::vector<std::string>& words, const fs::path& out,
                                        bool on_a_terminal) {
  if (!on_a_terminal) {
    test::StartedProgram follow(VORLEN_LOGS_PATH, words);
    // The file's size is asked for only once the file exists. After a minute the loop gives up and
    // the signal is sent anyway, so a program that writes nothing fails the test instead of
    // hanging it.
    for (int look = 0; look < 6000 && (!fs::exists(out) || fs::is_empty(out)); ++look) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    follow.send(SIGTERM);
    return follow.wait();
  }
  std::string command = "'" + std::string(VORLEN_LOGS_PATH) + "'";
  // Single quotes keep spaces in a path together; a word with a single quote in it would break the
  // command.
  for (const std::string& word : words) command += " '" + word + "'";
  // The same wait in shell form: the program runs in the background, -s is true once the output is
  // not empty, and the final wait hands on the program's exit code.
  const std::string shell = command + " & p=$!; for i in $(seq 6000); do [ -s '" + out.string() +
                            "' ] && break; sleep 0.01; done; kill -TERM $p; wait $p";
  // With -e script ends with the code of the command, and with -q it adds no messages of its own.
  // The recording goes to /dev/null because the output is read from script itself.
  return test::run_program("/usr/bin/script", {"-qec", shell, "/dev/null"});
}

TEST(FollowCommandStart, SaysOnATerminalWhatItFollowsAndHowToStop) {
  test::TempDir dir;
  const fs::path log = dir / "log_Anna.txt";
  const fs::path out = dir / "scene.txt";
  test::write_file(log, said("we start") + "\n");
  const std::string told =
      "vorlen-logs: following " + log.string() + " into " + out.string() + "; Ctrl+C stops";
  for (const bool on_a_terminal : {true, false}) {
    // Without this the second round would find the text of the first, send its signal at once, and
    // add to the old output.
    fs::remove(out);
    const test::ProgramResult result = follow_until_a_line(
        {"follow", log.string(), out.string(), "--from-start"}, out, on_a_terminal);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_EQ(test::read_file(out), "we start\n");
    // Under script, what the program writes on the terminal comes out of script.
    const std::string& said_there = on_a_terminal ? result.out : result.err;
    // Compares presence with the flag, so the notice has to appear on a terminal and has to be
    // absent without one.
    EXPECT_EQ(said_there.find(told) != std::string::npos, on_a_terminal) << said_there;
  }
}

}  // namespace
}  // namespace vorlen
