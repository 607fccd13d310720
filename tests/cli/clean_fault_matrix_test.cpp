// Every way a clean can fail ends with a message naming the file and the reason,
// exit code 1, the input untouched and nothing written beside the chosen output.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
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
using namespace std::string_literals;

using test::ten_mb;
using test::TS;
const std::string cafe_log = TS + "(SAY) * You say: caf\xE9\r\n" + TS + "(SAY) * bye";

std::set<fs::path> listing(const fs::path& dir) {
  std::set<fs::path> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) names.insert(entry.path());
  return names;
}

class CleanFaults : public testing::Test {
 protected:
  TempDir dir;
  fs::path program = test::copy_program(VORLEN_LOGS_PATH, dir.path());
  fs::path input = dir / "log_bob.txt";

  void SetUp() override {
    fs::permissions(dir.path(), fs::perms(0755));
    write_file(input, cafe_log);
    fs::permissions(input, fs::perms(0644));
  }

  // Runs clean and checks everything a failure must leave as it was.
  void expect_failure(const fs::path& in, const fs::path& out, const std::string& reason,
                      bool unprivileged = false) {
    const auto before = listing(dir.path());
    const std::vector<std::string> args{"clean", in.string(), out.string()};
    const auto result = unprivileged ? test::run_program_unprivileged(program, args)
                                     : test::run_program(program, args);
    EXPECT_EQ(result.exit_code, 1) << result.err;
    EXPECT_NE(result.err.find(reason), std::string::npos) << result.err;
    const fs::path named = result.err.find(out.string()) != std::string::npos ? out : in;
    EXPECT_NE(result.err.find(named.string()), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(read_file(input), cafe_log);
    EXPECT_EQ(listing(dir.path()), before);
  }
};

TEST_F(CleanFaults, OutputOnAFullDisk) {
  expect_failure(input, "/dev/full", "No space left on device");
}

TEST_F(CleanFaults, OutputInAMissingFolder) {
  expect_failure(input, dir / "missing" / "out.txt", "No such file or directory");
}

TEST_F(CleanFaults, OutputInAReadOnlyFolder) {
  fs::create_directory(dir / "read-only");
  fs::permissions(dir / "read-only", fs::perms(0555));
  expect_failure(input, dir / "read-only" / "out.txt", "Permission denied", true);
}

TEST_F(CleanFaults, OutputIsTheInputHoweverSpelled) {
  fs::create_directory(dir / "a");
  fs::create_symlink(input, dir / "link.txt");
  fs::create_hard_link(input, dir / "hard.txt");
  for (const fs::path& same :
       {input, dir / "a" / ".." / "log_bob.txt", dir / "link.txt", dir / "hard.txt"}) {
    expect_failure(input, same, "input file itself");
  }
}

TEST_F(CleanFaults, InputThatCannotBeRead) {
  fs::create_directory(dir / "folder");
  expect_failure(dir / "folder", dir / "out1.txt", "is a directory");
  expect_failure(dir / "gone.txt", dir / "out2.txt", "No such file or directory");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);
  expect_failure(dir / "pipe", dir / "out3.txt", "not a regular file");
}

TEST_F(CleanFaults, InputWithoutReadPermission) {
  write_file(dir / "secret.txt", cafe_log);
  fs::permissions(dir / "secret.txt", fs::perms::none);
  expect_failure(dir / "secret.txt", dir / "out.txt", "Permission denied", true);
}

// The reported loss: a second run with its arguments swapped would have emptied the
// log. The log is refused by name, and --force is what replaces it.
TEST_F(CleanFaults, SwappedArgumentsAreRefusedUnlessForced) {
  const fs::path cleaned = dir / "cleaned.txt";
  ASSERT_EQ(test::run_program(program, {"clean", input.string(), cleaned.string()}).exit_code, 0);
  const auto before = listing(dir.path());
  const auto swapped = test::run_program(program, {"clean", cleaned.string(), input.string()});
  EXPECT_EQ(swapped.exit_code, 1);
  EXPECT_EQ(swapped.err, "vorlen-logs: " + input.string() +
                             ": looks like a chat log, not a cleaned file; it was left as it is "
                             "(--force replaces it)\n");
  EXPECT_EQ(swapped.out, "");
  EXPECT_EQ(read_file(input), cafe_log);
  EXPECT_EQ(listing(dir.path()), before);
  const auto forced =
      test::run_program(program, {"clean", cleaned.string(), input.string(), "--force"});
  EXPECT_EQ(forced.exit_code, 0) << forced.err;
  EXPECT_EQ(read_file(input), "");  // no line of a cleaned file passes the channel filter
}

// A big log, an earlier result in out.txt, and what a run must leave of it.
class CleanBigLog : public CleanFaults {
 protected:
  fs::path big = dir / "log_big.txt";
  fs::path output = dir / "out.txt";
  std::string earlier = "You say: an earlier result\n";

  void SetUp() override {
    CleanFaults::SetUp();
    std::string text;
    for (int i = 0; i < 1000; ++i) text += TS + "(SAY) * You say: line of a big log\r\n";
    std::ofstream file(big, std::ios::binary);
    for (int i = 0; i < 2000; ++i) file << text;  // 2 million lines, 90 MB
    write_file(output, earlier);
  }
  // The temporary files beside the output.
  std::vector<fs::path> partial_files() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      if (entry.path().filename().string().rfind(".out.txt.vorlen-partial-", 0) == 0) {
        found.push_back(entry.path());
      }
    }
    return found;
  }
  // Starts a clean and sends signal_number once it has written into its temporary file;
  // a run that ends before that fails the test rather than leave it waiting.
  test::ProgramResult interrupt(int signal_number) {
    test::StartedProgram run(program, {"clean", big.string(), output.string()});
    while (true) {
      const auto partial = partial_files();
      std::error_code error;
      if (!partial.empty() && fs::file_size(partial[0], error) > 0) break;
      if (run.has_ended()) {
        ADD_FAILURE() << "the run ended before it wrote into a temporary file";
        return run.wait();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.send(signal_number);
    return run.wait();
  }
};

TEST_F(CleanBigLog, InterruptedRunLeavesTheEarlierResultAndNoOtherFile) {
  for (const int signal_number : {SIGINT, SIGTERM}) {
    const auto before = listing(dir.path());
    const auto result = interrupt(signal_number);
    EXPECT_EQ(result.exit_code, 128 + signal_number) << result.err;
    EXPECT_EQ(result.err, "vorlen-logs: interrupted; " + output.string() + " was left as it was\n");
    EXPECT_EQ(read_file(output), earlier);
    EXPECT_EQ(listing(dir.path()), before);
  }
}

// Killed outright, a run cannot clean up: the earlier result is still whole, and the
// one file left says what it is; a later run neither reads nor minds it.
TEST_F(CleanBigLog, KilledRunLeavesTheEarlierResultAndATellingTemporaryFile) {
  const auto result = interrupt(SIGKILL);
  EXPECT_EQ(result.signal, SIGKILL);
  EXPECT_EQ(read_file(output), earlier);
  const auto left = partial_files();
  ASSERT_EQ(left.size(), 1u);
  const std::string partial = read_file(left[0]);
  write_file(input, TS + "(SAY) * You say: again\n");
  const auto again = test::run_program(program, {"clean", input.string(), output.string()});
  EXPECT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(read_file(output), "You say: again\n");
  EXPECT_EQ(partial_files(), left);
  EXPECT_EQ(read_file(left[0]), partial);
}

// A full disk, met halfway: the file size limit makes every write past it fail.
TEST_F(CleanBigLog, WriteFailureHalfwayLeavesTheEarlierResult) {
  const auto before = listing(dir.path());
  const auto result =
      test::run_program("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 2048; exec \"$0\" \"$@\"",
                                    program.string(), "clean", big.string(), output.string()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "vorlen-logs: " + output.string() + ": cannot write: File too large\n");
  EXPECT_EQ(read_file(output), earlier);
  EXPECT_EQ(listing(dir.path()), before);
}

TEST_F(CleanFaults, LinkedOutputsReplaceTheFileTheyPointTo) {
  fs::create_directories(dir / "real" / "deeper");
  write_file(dir / "real" / "deeper" / "target.txt", "old\n");
  fs::create_symlink("deeper/target.txt", dir / "real" / "inner");
  fs::create_symlink(dir / "real" / "inner", dir / "outer");
  const auto result =
      test::run_program(program, {"clean", input.string(), (dir / "outer").string()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(fs::is_symlink(dir / "outer"));
  EXPECT_TRUE(fs::is_symlink(dir / "real" / "inner"));
  EXPECT_EQ(read_file(dir / "real" / "deeper" / "target.txt"), "You say: caf\xE9\nbye");
  EXPECT_EQ(listing(dir / "real"),
            (std::set<fs::path>{dir / "real" / "deeper", dir / "real" / "inner",
                                dir / "real" / "deeper" / "target.txt"}));
}

TEST_F(CleanFaults, PermissionBitsOfTheOutputAreKept) {
  const fs::path output = dir / "out.txt";
  write_file(output, "old\n");
  fs::permissions(output, fs::perms(0640));
  ASSERT_EQ(test::run_program(program, {"clean", input.string(), output.string()}).exit_code, 0);
  EXPECT_EQ(fs::status(output).permissions(), fs::perms(0640));
  EXPECT_EQ(read_file(output), "You say: caf\xE9\nbye");
}

// A read-only output is refused as before, although its folder would let it be replaced.
TEST_F(CleanFaults, ReadOnlyOutputIsNotReplaced) {
  fs::create_directory(dir / "open");
  fs::permissions(dir / "open", fs::perms(0777));
  const fs::path kept = dir / "open" / "kept.txt";
  write_file(kept, "old\n");
  fs::permissions(kept, fs::perms(0444));
  expect_failure(input, kept, "Permission denied", true);
  EXPECT_EQ(read_file(kept), "old\n");
}

// Odd but valid logs come out with their bytes as they were. The logs are built by
// the test that runs them: a 10 MB log built for every test of the program slows
// each one down.
struct OddLog {
  const char* what;
  std::string (*content)();
  std::string (*cleaned)();
};

void PrintTo(const OddLog& c, std::ostream* os) {
  *os << c.what;
}

class CleanOddLogs : public testing::TestWithParam<OddLog> {};

TEST_P(CleanOddLogs, KeepsTheirBytes) {
  TempDir dir;
  write_file(dir / "in.txt", GetParam().content());
  const auto result = test::run_program(
      VORLEN_LOGS_PATH, {"clean", (dir / "in.txt").string(), (dir / "out.txt").string(),
                         "--channels", "none", "--keep", "timestamp,channel,color"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_file(dir / "out.txt"), GetParam().cleaned());
}

INSTANTIATE_TEST_SUITE_P(
    Logs, CleanOddLogs,
    testing::Values(OddLog{"one 10 MB line", [] { return TS + "(SAY) * " + ten_mb() + "\r\n"; },
                           [] { return TS + "(SAY)" + ten_mb() + "\n"; }},
                    OddLog{"only line ends", [] { return "\n\r\n\r\n"s; }, [] { return ""s; }},
                    OddLog{"NUL bytes", [] { return TS + "a\0 * b\0\n\0"s; },
                           [] { return TS + "a\0b\0\n\0"s; }},
                    OddLog{"Latin-1",
                           [] { return TS + "caf\xE9 * na\xEFve\r" + TS + "\xE0 * \xFF\n"s; },
                           [] { return TS + "caf\xE9na\xEFve\n" + TS + "\xE0\xFF\n"s; }},
                    // A line without a timestamp continues a message: its " * " is text.
                    OddLog{"Latin-1 continuation", [] { return TS + "a\n\xE0 * \xFF\n"s; },
                           [] { return TS + "a\n\xE0 * \xFF\n"s; }}));

}  // namespace
}  // namespace vorlen
