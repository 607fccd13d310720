// vorlen-logs organise stopped by real signals while it writes, also in a log whose
// dates jump from line to line: SIGINT and SIGTERM
// let it record what it filed, SIGKILL leaves the last record and its journal. Either
// way organise --update then leaves exactly the archive of one uninterrupted run.

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "organise/organise_manifest.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using FileTree = std::map<std::string, std::string>;

// Every file below top by relative path, with its bytes; the manifest left out.
FileTree tree_of(const fs::path& top) {
  FileTree tree;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    if (!entry.is_regular_file() || entry.path() == top / manifest_name) continue;
    tree[entry.path().lexically_relative(top).generic_string()] = test::read_file(entry.path());
  }
  return tree;
}

// The bytes written below top so far (files may vanish or grow while they are counted).
std::uintmax_t bytes_below(const fs::path& top) {
  std::uintmax_t total = 0;
  std::error_code error;
  for (fs::recursive_directory_iterator it(top, error), end; !error && it != end;
       it.increment(error)) {
    if (it->path() == top / manifest_name) continue;
    const std::uintmax_t size = fs::file_size(it->path(), error);
    if (!error) total += size;
    error.clear();
  }
  return total;
}

// A log of a year of days, with undated lines and unreadable dates among them.
void write_log(const fs::path& path, const std::string& who, int lines_a_day) {
  fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  file << "undated head of " << who << "'s log\n";
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 28; ++day) {
      char date[16];
      std::snprintf(date, sizeof date, "2023/%02d/%02d", month, day);
      for (int line = 0; line < lines_a_day; ++line) {
        file << date << " 10:" << line % 60 << ":00 (SAY) * " << who << " says line " << line
             << '\n';
        if (line % 97 == 0) file << "  wrapped on to a line of its own\n";
        if (line % 251 == 0) file << "2023/1x/" << day << " unreadable\r\n";
      }
    }
  }
}

// A log put together from several: every line has another day than the line before.
void write_jumping_log(const fs::path& path, int lines) {
  std::ofstream file(path, std::ios::binary);
  for (int line = 0; line < lines; ++line) {
    char date[16];
    std::snprintf(date, sizeof date, "2023/%02d/%02d", 1 + line % 12, 1 + line * 5 % 28);
    file << date << " 09:00:00 (SAY) * Cid says line " << line << '\n';
    if (line % 89 == 0) file << "\n";  // a blank line, with the day before it
  }
}

class OrganiseInterrupted : public testing::Test {
 protected:
  test::TempDir dir;
  fs::path in = dir / "in";
  fs::path out = dir / "out";
  std::uintmax_t input_bytes = 0;

  void SetUp() override {
    write_log(in / "log_Bob_1.txt", "Bob", 200);
    write_log(in / "old" / "log_Ann_1.txt", "Ann", 60);
    write_jumping_log(in / "old" / "log_Cid_1.txt", 10000);
    for (const auto& entry : fs::recursive_directory_iterator(in)) {
      if (entry.is_regular_file()) input_bytes += entry.file_size();
    }
  }

  test::ProgramResult organise(const fs::path& output, bool update) {
    std::vector<std::string> arguments = {"organise", "-q", in.string(), output.string()};
    if (update) arguments.insert(arguments.begin() + 1, "--update");
    return test::run_program(VORLEN_LOGS_PATH, arguments);
  }

  // Starts organising into a fresh output folder, and sends signal_number once the
  // run has written more than share of the input's bytes.
  test::ProgramResult interrupted(int signal_number, double share) {
    fs::remove_all(out);
    fs::create_directories(out);
    test::StartedProgram run(VORLEN_LOGS_PATH, {"organise", "-q", in.string(), out.string()});
    const auto wanted = static_cast<std::uintmax_t>(share * static_cast<double>(input_bytes));
    // A run that fails before writing would never get there: the wait gives up after a
    // minute of looks, and the comparison after it tells what went wrong.
    for (int look = 0; look < 30000 && bytes_below(out) <= wanted; ++look) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.send(signal_number);
    return run.wait();
  }
};

TEST_F(OrganiseInterrupted, SignalledRunsAreFinishedByUpdateAsOneRun) {
  const fs::path whole = dir / "whole";
  fs::create_directories(whole);
  const test::ProgramResult one_run = organise(whole, false);
  ASSERT_EQ(one_run.exit_code, 0) << one_run.err;
  const FileTree expected = tree_of(whole);
  ASSERT_GT(expected.size(), 600U);  // the days of both characters, and their manual checks

  for (const int signal_number : {SIGINT, SIGTERM, SIGKILL}) {
    for (const double share : {0.0, 0.3, 0.7}) {
      SCOPED_TRACE(std::to_string(signal_number) + " after " + std::to_string(share));
      const test::ProgramResult stopped = interrupted(signal_number, share);
      if (signal_number == SIGKILL) {
        // Killed, or done before the signal came.
        EXPECT_TRUE(stopped.signal == SIGKILL || stopped.exit_code == 0) << stopped.err;
      } else {
        EXPECT_EQ(stopped.signal, 0);  // caught: the run records what it filed and ends
        EXPECT_TRUE(stopped.exit_code == 128 + signal_number || stopped.exit_code == 0)
            << stopped.err;
      }
      const test::ProgramResult update = organise(out, true);
      EXPECT_EQ(update.exit_code, 0) << update.err;
      EXPECT_EQ(update.err, "");              // the record of the stopped run is trusted
      EXPECT_TRUE(tree_of(out) == expected);  // the trees are too big to print
    }
  }
}

// The game's way of writing: for each message, open the log, append, close. Some
// lines come in two writes, the second a moment later (a line that starts a day, long
// after); some end in CR LF; a third
// character's log appears in a new folder halfway.
class GameWriter {
 public:
  explicit GameWriter(const fs::path& in) : in_(in) {}

  void write_lines(int count) {
    std::mt19937 random(7);
    for (int line = 0; line < count; ++line) {
      const bool third = line >= count / 2 && line % 3 == 0;
      const fs::path log = third           ? in_ / "new" / "log_Cara_1.txt"
                           : line % 2 == 0 ? in_ / "log_Bob_1.txt"
                                           : in_ / "old" / "log_Ann_1.txt";
      fs::create_directories(log.parent_path());
      char head[32];
      std::snprintf(head, sizeof head, "2024/02/%02d 10:%02d:00", 1 + line / 40, line % 60);
      const std::string text = std::string(head) + " (SAY) * line " + std::to_string(line);
      const std::string end = line % 5 == 0 ? "\r\n" : "\n";
      if (line % 4 == 0) {
        // Cut inside the date: filed half, the first day's line would go with the day
        // before. Long enough to be met by a run of the follower.
        append(log, text.substr(0, 5));
        const int pause = line % 40 == 0 ? 300 : static_cast<int>(random() % 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        append(log, text.substr(5) + end);
      } else {
        append(log, text + end);
      }
      if (line % 7 == 0) append(log, "  a wrapped line without a date\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % 6));
    }
  }

 private:
  static void append(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
  }

  fs::path in_;
};

// Whether some file below top holds text now. The run goes on meanwhile: a file listed
// may be gone (the record's next version renamed) before it is read.
bool some_file_holds(const fs::path& top, const std::string& text) {
  std::error_code error;
  for (fs::recursive_directory_iterator it(top, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error) || error) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (bytes.str().find(text) != std::string::npos) return true;
  }
  return false;
}

// Whether some file of the archive holds text, once it does, or after a minute of looks.
bool filed_once(const fs::path& out, const std::string& text) {
  for (int look = 0; look < 6000; ++look) {
    if (some_file_holds(out, text)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(OrganiseInterrupted, FollowKilledAtRandomMomentsThenUpdateEqualsOneRun) {
  fs::create_directories(out);
  GameWriter writer(in);
  std::atomic<bool> written{false};
  std::thread writing([&] {
    writer.write_lines(400);
    written = true;
  });
  std::mt19937 random(11);
  // Killed again and again while the game writes, each time after a random while.
  for (int kill = 0; kill < 8 || !written; ++kill) {
    test::StartedProgram follow(VORLEN_LOGS_PATH,
                                {"organise", "-q", "--follow", in.string(), out.string()});
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 900));
    follow.send(SIGKILL);
    follow.wait();
  }
  writing.join();
  {
    // Following files what comes while it runs, and a polite kill ends it cleanly.
    test::StartedProgram follow(VORLEN_LOGS_PATH,
                                {"organise", "-q", "--follow", in.string(), out.string()});
    std::ofstream(in / "log_Bob_1.txt", std::ios::binary | std::ios::app)
        << "2024/03/01 09:00:00 (SAY) * the last line\n";
    EXPECT_TRUE(filed_once(out, "the last line"));
    follow.send(SIGTERM);
    const test::ProgramResult stopped = follow.wait();
    EXPECT_EQ(stopped.exit_code, 0) << stopped.err;
  }
  const test::ProgramResult update = organise(out, true);
  EXPECT_EQ(update.exit_code, 0) << update.err;
  EXPECT_EQ(update.err, "");

  const fs::path whole = dir / "whole";
  fs::create_directories(whole);
  ASSERT_EQ(organise(whole, false).exit_code, 0);
  const FileTree expected = tree_of(whole);
  const FileTree got = tree_of(out);
  EXPECT_EQ(got.size(), expected.size());
  for (const auto& [path, bytes] : expected) {
    const auto filed = got.find(path);
    EXPECT_TRUE(filed != got.end() && filed->second == bytes) << path;
  }
}

}  // namespace
}  // namespace vorlen
