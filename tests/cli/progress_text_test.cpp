// How far a cleaning run has got, as the command line shows it on a terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run_observer.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

TEST(ProgressText, IsTheShareOfTheInputRead) {
  struct Case {
    std::uint64_t bytes_read;
    std::uint64_t input_size;
    std::string text;
  };
  const std::vector<Case> cases = {
      {0, 1000, "file 1 of 3: 0%"},
      {415, 1000, "file 1 of 3: 41%"},
      {999, 1000, "file 1 of 3: 99%"},
      {1000, 1000, "file 1 of 3: 100%"},
      {1500, 1000, "file 1 of 3: 100%"},  // the log grew while it was read
      {0, 0, "file 1 of 3: 100%"},        // an empty log
      {(1ULL << 40) / 2, 1ULL << 40, "file 1 of 3: 50%"},
  };
  for (const Case& c : cases) {
    CleanProgress progress;
    progress.bytes_read = c.bytes_read;
    progress.input_size = c.input_size;
    EXPECT_EQ(cli::progress_text("file 1 of 3: ", progress), c.text)
        << c.bytes_read << " of " << c.input_size;
  }
}

// The program under `script`, which gives it a terminal as standard error.
test::ProgramResult run_on_a_terminal(const std::string& command_line) {
  return test::run_program("/usr/bin/script", {"-qec", command_line, "/dev/null"});
}

TEST(ProgressOnATerminal, CleanAndCleanFilesShowAPercentageUnlessQuiet) {
  test::TempDir dir;
  std::string log;
  for (int i = 0; i < 1000; ++i) log += "2023/01/15 12:34:56 (SAY) * You say: hi\n";
  test::write_file(dir / "log_bob_1.txt", log);
  const std::string program = VORLEN_LOGS_PATH;
  const std::string input = (dir / "log_bob_1.txt").string();
  struct Case {
    std::string arguments;
    std::string shown;  // empty: no progress at all
  };
  const std::vector<Case> cases = {
      {"clean '" + input + "' '" + (dir / "out.txt").string() + "'", "\r\033[K0%"},
      {"clean-files --output-dir '" + (dir / "out").string() + "' '" + input + "' '" + input + "'",
       "\r\033[Kfile 2 of 2: 0%"},
      {"clean --quiet '" + input + "' '" + (dir / "quiet.txt").string() + "'", ""},
  };
  std::filesystem::create_directory(dir / "out");
  for (const Case& c : cases) {
    const auto result = run_on_a_terminal("'" + program + "' " + c.arguments);
    EXPECT_EQ(result.exit_code, 0) << c.arguments << result.out << result.err;
    if (c.shown.empty()) {
      EXPECT_EQ(result.out.find('%'), std::string::npos) << result.out;
    } else {
      EXPECT_NE(result.out.find(c.shown), std::string::npos) << result.out;
    }
  }
}

}  // namespace
}  // namespace vorlen
