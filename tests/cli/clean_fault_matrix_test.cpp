// Every way a clean can fail ends with a message naming the file and the reason,
// exit code 1, the input untouched and nothing written beside the chosen output.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

const std::string TS = "2023/01/15 12:34:56 ";
const std::string log_text = TS + "(SAY) * You say: caf\xE9\r\n" + TS + "(SAY) * bye";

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
    write_file(input, log_text);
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
    EXPECT_EQ(read_file(input), log_text);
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
  write_file(dir / "secret.txt", log_text);
  fs::permissions(dir / "secret.txt", fs::perms::none);
  expect_failure(dir / "secret.txt", dir / "out.txt", "Permission denied", true);
}

// Odd but valid logs come out with their bytes as they were.
struct OddLog {
  const char* what;
  std::string content;
  std::string cleaned;
};

void PrintTo(const OddLog& c, std::ostream* os) {
  *os << c.what;
}

class CleanOddLogs : public testing::TestWithParam<OddLog> {};

TEST_P(CleanOddLogs, KeepsTheirBytes) {
  TempDir dir;
  write_file(dir / "in.txt", GetParam().content);
  const auto result = test::run_program(
      VORLEN_LOGS_PATH, {"clean", (dir / "in.txt").string(), (dir / "out.txt").string(),
                         "--channels", "none", "--keep", "timestamp,channel,color"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_file(dir / "out.txt"), GetParam().cleaned);
}

const std::string ten_mb(10 << 20, 'x');

INSTANTIATE_TEST_SUITE_P(Logs, CleanOddLogs,
                         testing::Values(OddLog{"one 10 MB line", TS + "(SAY) * " + ten_mb + "\r\n",
                                                TS + "(SAY)" + ten_mb + "\n"},
                                         OddLog{"only line ends", "\n\r\n\r\n", ""},
                                         OddLog{"NUL bytes", std::string("a\0 * b\0\n", 9),
                                                std::string("a\0b\0\n", 6)},
                                         OddLog{"Latin-1", "caf\xE9 * na\xEFve\r\xE0 * \xFF\n",
                                                "caf\xE9na\xEFve\n\xE0\xFF\n"}));

}  // namespace
}  // namespace vorlen
