/*
 * Runs vorlen-logs with real command lines and judges it by its exit code, what it prints and the
 * files it leaves. The fixture writes the same four-line log into a new temporary directory before
 * each test, so no test sees another's output. The exit codes are a contract: 0 for success, 1 for
 * a run that fails, 2 for a command line that is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/log_lines.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

using test::read_file;
using test::run_program;
using test::TempDir;
using test::write_file;

using test::TS;
// One line each for SAY, TELL, SYSTEM/ZON and SYSTEM/XP. The expected outputs and the "2 lines
// kept out of 4" count depend on this set.
const std::string sample_log = TS + "(SAY) * You say: hi\n" + TS + "(TELL) * psst\n" + TS +
                               "(SYSTEM/ZON) * You enter Vorlen\n" + TS + "(SYSTEM/XP) * +10\n";

class VorlenLogs : public testing::Test {
 protected:
  // Must stay above input and output: members are initialised in declaration order, and both paths
  // are built from dir.
  TempDir dir;
  std::string input = (dir / "log_bob_2023.txt").string();
  std::string output = (dir / "out.txt").string();
  void SetUp() override { write_file(input, sample_log); }
  test::ProgramResult run(std::vector<std::string> arguments) {
    return run_program(VORLEN_LOGS_PATH, arguments);
  }
};

TEST_F(VorlenLogs, CleanWithTheWindowsDefaults) {
  const auto result = run({"clean", input, output});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "Processing done! (2 lines kept out of 4 original lines)\n");
  EXPECT_EQ(read_file(output), "You say: hi\nYou enter Vorlen\n");
}

// The name comes from "bob" in log_bob_2023.txt, capitalised. Only the name is replaced, so the
// verb stays "say". Channel names are accepted in lower case.
TEST_F(VorlenLogs, OptionsAndNameFromTheFileName) {
  const auto result = run({"clean", input, output, "--channels", "say,tell", "--keep", "timestamp",
                           "--replace-charname"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_file(output), TS + "Bob say: hi\n" + TS + "psst\n");
}

// --name wins over the name in the file name. The output keeps the order of the log, not the
// XP,ZON order of the option.
TEST_F(VorlenLogs, NameGivenAndSystemCategories) {
  const auto result = run({"clean", input, output, "--channels", "SAY,SYSTEM", "--system", "XP,ZON",
                           "--replace-charname", "--name", "ann lee"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_file(output), "Ann Lee say: hi\nYou enter Vorlen\n+10\n");
}

// With the input also given as output, the log must come through unchanged.
TEST_F(VorlenLogs, RunErrorNamesTheFileAndExitsOne) {
  const auto result = run({"clean", input, input});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find(input), std::string::npos);
  EXPECT_NE(result.err.find("input file itself"), std::string::npos);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(read_file(input), sample_log);
}

TEST_F(VorlenLogs, UsageErrorsExitTwo) {
  const std::string other = (dir / "other.txt").string();
  write_file(other, sample_log);
  // other.txt holds no character name, so --replace-charname without --name is refused for it. The
  // check after the loop picks the WHISPER call by its index, 2, so keep that position when adding
  // calls.
  const std::vector<std::vector<std::string>> calls = {
      {},
      {"clean", input},
      {"clean", input, output, "--channels", "WHISPER"},
      {"clean", input, output, "--system", "ZONE"},
      {"clean", input, output, "--keep", "colour"},
      {"clean", other, output, "--replace-charname"},
      {"frobnicate"},
  };
  for (const auto& call : calls) {
    const auto result = run(call);
    EXPECT_EQ(result.exit_code, 2) << testing::PrintToString(call) << result.err;
    EXPECT_FALSE(result.err.empty());
  }
  EXPECT_NE(run(calls[2]).err.find("SAY,SHOUT,TEAM"), std::string::npos);
}

TEST_F(VorlenLogs, HelpAndVersion) {
  const auto help = run({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("clean"), std::string::npos);
  const auto version = run({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_NE(version.out.find("vorlen-logs"), std::string::npos);
}

}  // namespace
}  // namespace vorlen
