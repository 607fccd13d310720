// vorlen-logs search stopped by a real Ctrl+C (SIGINT) in the middle of an archive: it
// stops there with exit code 130, and what it printed ends with a whole hit line.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

constexpr int days = 200;
constexpr int hits_a_day = 50;

// Anna's archive: a day file for each of days days, every line a hit.
void write_archive(const fs::path& top) {
  for (int day = 0; day < days; ++day) {
    const int month = 1 + day / 28;
    const int day_of_month = 1 + day % 28;
    char folder[32];
    char name[48];
    std::snprintf(folder, sizeof folder, "anna/2023/%02d", month);
    std::snprintf(name, sizeof name, "log_anna_2023_%02d_%02d.log", month, day_of_month);
    std::ostringstream lines;
    for (int line = 0; line < hits_a_day; ++line) {
      char time[32];
      std::snprintf(time, sizeof time, "2023/%02d/%02d 20:%02d:00", month, day_of_month, line);
      lines << time << " (SAY) * Bob says: the lantern number " << line << " of the day\n";
    }
    fs::create_directories(top / folder);
    test::write_file(top / folder / name, lines.str());
  }
}

// Waits until the file holds something; false after a minute without.
bool wait_for_output(const fs::path& file) {
  for (int look = 0; look < 6000; ++look) {
    std::error_code error;
    if (fs::file_size(file, error) > 0 && !error) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(SearchInterrupted, CtrlCStopsAtOnceAfterAWholeLine) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer runtime must be the first library loaded";
#endif
  test::TempDir dir;
  write_archive(dir / "sorted");
  const fs::path out = dir / "hits.txt";
  // Through a shell only to send standard output to a file that can be watched; exec
  // makes the search itself the process that gets the signal.
  test::StartedProgram search(
      "/bin/sh",
      {"-c",
       "exec env LD_PRELOAD=\"$1\" VORLEN_TEST_READ_PAUSE_MS=20 \"$2\" search lantern "
       "\"$3\" > \"$4\"",
       "sh", VORLEN_SLOW_READ_PATH, VORLEN_LOGS_PATH, (dir / "sorted").string(), out.string()});
  ASSERT_TRUE(wait_for_output(out));
  search.send(SIGINT);
  const test::ProgramResult result = search.wait();

  EXPECT_EQ(result.exit_code, 130) << result.err;
  EXPECT_NE(result.err.find("interrupted"), std::string::npos) << result.err;
  const std::string printed = test::read_file(out);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.back(), '\n');
  std::istringstream lines(printed);
  int hits = 0;
  for (std::string line; std::getline(lines, line); ++hits) {
    EXPECT_NE(line.find(".log:"), std::string::npos) << line;
    EXPECT_NE(line.find(" (SAY) * Bob says: the lantern number "), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 11), " of the day") << line;
  }
  EXPECT_LT(hits, days * hits_a_day);  // it stopped before the end
}

}  // namespace
}  // namespace vorlen
