// Every way an organise run can go wrong leaves the input as it was, writes nothing
// outside the output folder, never changes a file that was in the output before,
// never hangs, and names each file it could not handle with the reason.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cli/organise_tree_fixture.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;
using namespace std::string_literals;

using test::ann_log;
using test::bob_log;
using test::day15;
using test::ten_mb;
const std::string bob_day = "bob/2023/01/log_bob_2023_01_15.log";
const std::string ann_day = "ann/2023/01/log_ann_2023_01_15.log";

// Every entry below a folder, by path relative to it, without following links: a
// file with its bytes, a link with its target, a folder or anything else by kind.
using Entries = std::map<std::string, std::string>;

// A file's bytes as "file: BYTES", big files (long logs) by size and hash: a failure
// then prints a short difference instead of comparing megabytes character by character.
std::string file_entry(const std::string& bytes) {
  constexpr std::size_t shown_whole = 4096;
  if (bytes.size() <= shown_whole) return "file: " + bytes;
  return "file of " + std::to_string(bytes.size()) + " bytes, hash " +
         std::to_string(std::hash<std::string>{}(bytes));
}

std::string describe(const fs::directory_entry& entry) {
  switch (entry.symlink_status().type()) {
    case fs::file_type::regular:
      return file_entry(read_file(entry.path()));
    case fs::file_type::symlink:
      return "link to " + fs::read_symlink(entry.path()).string();
    case fs::file_type::directory:
      return "folder";
    default:
      return "other";
  }
}

// Entries below top, leaving out those in `except` (and what lies in them), and the
// organiser's record of its run (the manifest) in top.
Entries entries_below(const fs::path& top, const std::vector<fs::path>& except = {}) {
  Entries found;
  for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->path() == top / ".vorlen-organised") continue;
    if (std::find(except.begin(), except.end(), it->path()) != except.end()) {
      it.disable_recursion_pending();
      continue;
    }
    found[it->path().lexically_relative(top).string()] = describe(*it);
  }
  return found;
}

// Creates a Unix socket file at path, as a running program would leave it.
void make_socket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

class OrganiseFaults : public test::OrganiseTree {
 protected:
  // Runs organise, as the user nobody when asked, and checks what every run must
  // leave as it was: the input and everything else outside the output folder, and
  // every entry of the output folder that was there before (but, with update, the
  // files it may go on appending to). A run that hangs is
  // killed after a minute and fails the exit code check of the caller.
  // environment, when given, is set for the program ("NAME=value" each).
  test::ProgramResult organise(bool unprivileged = false,
                               const std::vector<std::string>& environment = {},
                               bool update = false) {
    // The program's copy is left out: tens of megabytes read twice a run, under the
    // sanitizers too, and a running program cannot be written to anyway.
    const std::vector<fs::path> elsewhere{out, program};
    const Entries outside = entries_below(dir.path(), elsewhere);
    const Entries output = entries_below(out);
    std::vector<std::string> arguments{"--signal=KILL", "60"};
    if (!environment.empty()) arguments.push_back("/usr/bin/env");
    arguments.insert(arguments.end(), environment.begin(), environment.end());
    arguments.insert(arguments.end(), {program.string(), "organise", in.string(), out.string()});
    if (update) arguments.push_back("--update");
    const auto result = unprivileged ? test::run_program_unprivileged("/usr/bin/timeout", arguments)
                                     : test::run_program("/usr/bin/timeout", arguments);
    EXPECT_EQ(entries_below(dir.path(), elsewhere), outside);
    const Entries now = entries_below(out);
    for (const auto& [path, what] : output) {
      if (update && what.rfind("file: ", 0) == 0) continue;  // files of the record grow
      EXPECT_EQ(now.count(path) ? now.at(path) : "gone", what) << path;
    }
    return result;
  }

  void expect_message(const test::ProgramResult& result, const std::string& message) {
    EXPECT_NE(result.err.find(message), std::string::npos)
        << "wanted: " << message << "\ngot: " << result.err;
  }
};

struct ClosedOutput {
  fs::perms mode;
  std::string message;
};

// A folder that cannot be written in stops the run at its first file; one that cannot
// even be opened is refused before anything is read.
TEST_F(OrganiseFaults, AnOutputFolderWithoutWritePermissionStopsTheRunNamingTheFile) {
  write_file(out / "notes.txt", "the player's own notes\n");
  const std::vector<ClosedOutput> cases = {
      {fs::perms(0555), "vorlen-logs: stopped: " + (out / "log_bob_manual_check.log").string() +
                            ": cannot create it: Permission denied"},
      {fs::perms::none,
       "vorlen-logs: " + out.string() + ": cannot open the folder: Permission denied"},
  };
  for (const ClosedOutput& closed : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << static_cast<int>(closed.mode));
    fs::permissions(out, closed.mode);
    const auto result = organise(true);
    fs::permissions(out, fs::perms(0777));
    EXPECT_EQ(result.exit_code, 1) << result.err;
    expect_message(result, closed.message);
    EXPECT_EQ(entries_below(out), (Entries{{"notes.txt", "file: the player's own notes\n"}}));
  }
}

// Entries of the input tree that are no log to read: each is listed with the reason,
// none is opened in a way that could block, and the logs beside them are organised.
struct NoLog {
  const char* name;
  void (*make)(const fs::path& path, const fs::path& dir);
  const char* reason;
};

const NoLog no_logs[] = {
    {"log_Bob_pipe.txt",
     [](const fs::path& path, const fs::path&) { ::mkfifo(path.c_str(), 0666); },
     "is not a regular file (a pipe, socket or device); left unread"},
    {"log_Bob_socket.txt", [](const fs::path& path, const fs::path&) { make_socket(path); },
     "is not a regular file (a pipe, socket or device); left unread"},
    {"log_Bob_to_pipe.txt",
     [](const fs::path& path, const fs::path& dir) {
       ::mkfifo((dir / "pipe").c_str(), 0666);
       fs::create_symlink(dir / "pipe", path);
     },
     "is not a regular file (a pipe, socket or device); left unread"},
    {"log_Bob_dangling.txt",
     [](const fs::path& path, const fs::path& dir) { fs::create_symlink(dir / "nowhere", path); },
     "is a link to nothing; left unread"},
    {"log_Bob_loop_a.txt",
     [](const fs::path& path, const fs::path&) {
       fs::create_symlink(path.parent_path() / "log_Bob_loop_b.txt", path);
       fs::create_symlink(path, path.parent_path() / "log_Bob_loop_b.txt");
     },
     "cannot open for reading: Too many levels of symbolic links"},
    {"log_Bob_self.txt",
     [](const fs::path& path, const fs::path&) { fs::create_symlink(path, path); },
     "cannot open for reading: Too many levels of symbolic links"},
};

TEST_F(OrganiseFaults, PipesSocketsAndBrokenLinksAreListedAndTheRestOrganised) {
  fs::create_directory(dir / "elsewhere");
  for (const NoLog& no_log : no_logs) no_log.make(in / "old" / no_log.name, dir / "elsewhere");
  const auto result = organise();
  EXPECT_EQ(result.exit_code, 1) << result.err;
  for (const NoLog& no_log : no_logs) {
    expect_message(result, "skipped " + (in / "old" / no_log.name).string() + ": " + no_log.reason);
  }
  expect_message(result, "skipped " + (in / "old" / "log_Bob_loop_b.txt").string());
  EXPECT_EQ(result.out, "Organised 2 files, 3 lines.\nCharacter names:\nbob\nann\n");
  EXPECT_EQ(read_file(out / bob_day), bob_log);
  EXPECT_EQ(read_file(out / ann_day), day15 + "ann\n");
}

// A subfolder the user cannot list is passed over without a word, as the walk does;
// one that can be listed but not entered has its files listed as unreadable.
struct ClosedFolder {
  fs::perms mode;
  int exit_code;
  std::string err;
};

TEST_F(OrganiseFaults, AnUnreadableSubfolderIsSkipped) {
  const std::vector<ClosedFolder> cases = {
      {fs::perms::none, 0, ""},
      {fs::perms(0333), 0, ""},
      {fs::perms(0444), 1,
       "vorlen-logs: skipped " + (in / "old" / "log_Ann_1.txt").string() +
           ": cannot open for reading: Permission denied\n"},
  };
  for (const ClosedFolder& closed : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << static_cast<int>(closed.mode));
    fs::remove_all(out);
    fs::create_directory(out);
    fs::permissions(out, fs::perms(0777));
    fs::permissions(in / "old", closed.mode);
    const auto result = organise(true);
    fs::permissions(in / "old", fs::perms(0755));
    EXPECT_EQ(result.exit_code, closed.exit_code) << result.err;
    EXPECT_EQ(result.err, closed.err);
    EXPECT_EQ(result.out, "Organised 1 file, 1 line.\nCharacter names:\nbob\n");
    EXPECT_EQ(entries_below(out), (Entries{{"bob", "folder"},
                                           {"bob/2023", "folder"},
                                           {"bob/2023/01", "folder"},
                                           {bob_day, "file: " + bob_log},
                                           {"log_bob_manual_check.log", "file: "}}));
  }
}

TEST_F(OrganiseFaults, FilesThatWereThereBeforeAreNeverChangedTheRunWritesBeside) {
  fs::create_directories(out / "bob" / "2023" / "01");
  write_file(out / bob_day, "an earlier day\n");
  write_file(out / "bob/2023/01/log_bob_2023_01_15_1.log", "an earlier second run\n");
  write_file(out / "log_ann_manual_check.log", "earlier manual checks\n");
  // A name taken by a link that leads out of the output folder: never written through.
  fs::create_symlink(dir / "outside.log", out / "log_bob_manual_check.log");
  const auto result = organise();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const Entries now = entries_below(out);
  EXPECT_EQ(now.at("bob/2023/01/log_bob_2023_01_15_2.log"), "file: " + bob_log);
  EXPECT_EQ(now.at("log_bob_manual_check_1.log"), "file: ");
  EXPECT_EQ(now.at("log_ann_manual_check_1.log"), "file: undated\n");
  EXPECT_FALSE(fs::exists(dir / "outside.log"));
}

// Links inside the output folder: one in place of a folder the run needs stops the
// run there, naming it; one in place of a file is a taken name, written beside. The
// helper checks that nothing outside the output folder changes.
struct OutputLink {
  std::string at;      // below the output folder
  std::string target;  // relative to the test's folder
  int exit_code;
  std::string err;  // with OUT for the output folder
};

TEST_F(OrganiseFaults, LinksInsideTheOutputFolderAreNeverFollowed) {
  const std::string refused = ": is a link; links inside the output folder are not followed\n";
  const std::vector<OutputLink> links = {
      {"bob", "elsewhere", 1, "vorlen-logs: stopped: OUT/bob" + refused},
      {"bob", "out/ann", 1, "vorlen-logs: stopped: OUT/bob" + refused},
      {"bob/2023", "elsewhere", 1, "vorlen-logs: stopped: OUT/bob/2023" + refused},
      {"bob/2023/01", "elsewhere", 1, "vorlen-logs: stopped: OUT/bob/2023/01" + refused},
      {"bob/2023/01/log_bob_2023_01_15.log", "elsewhere/day.log", 0, ""},
      {"log_bob_manual_check.log", "elsewhere/missing.log", 0, ""},
  };
  for (const OutputLink& link : links) {
    SCOPED_TRACE(link.at + " -> " + link.target);
    fs::remove_all(out);
    fs::remove_all(dir / "elsewhere");
    fs::create_directories(out / "ann");
    fs::create_directories(dir / "elsewhere");
    fs::permissions(out, fs::perms(0777));
    write_file(dir / "elsewhere" / "day.log", "the player's own file\n");
    fs::create_directories((out / link.at).parent_path());
    fs::create_symlink(dir / link.target, out / link.at);
    const auto result = organise();
    EXPECT_EQ(result.exit_code, link.exit_code) << result.err;
    std::string err = link.err;
    if (const auto at = err.find("OUT"); at != std::string::npos) err.replace(at, 3, out.string());
    EXPECT_EQ(result.err, err);
    if (link.exit_code == 0) {
      const fs::path beside = out / link.at;
      const std::string numbered = beside.stem().string() + "_1.log";
      EXPECT_EQ(read_file(beside.parent_path() / numbered),
                link.at.starts_with("bob") ? bob_log : "");
    }
  }
}

// A disk error halfway through a log: the lines read before it are filed, the file is
// reported as partly organised with their count, and the next file is organised.
TEST_F(OrganiseFaults, AReadFailingHalfwayIsReportedAsPartlyOrganised) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer runtime must be the first library loaded";
#endif
  std::string long_log;
  for (int i = 0; i < 20000; ++i) long_log += day15 + "line " + std::to_string(i) + "\n";
  write_file(in / "log_Bob_1.txt", long_log);
  const std::size_t good_lines = 12483;
  std::size_t good_bytes = 0;
  for (std::size_t i = 0; i < good_lines; ++i) good_bytes = long_log.find('\n', good_bytes) + 1;
  const auto result =
      organise(false, {"LD_PRELOAD=" VORLEN_FAILING_READ_PATH,
                       "VORLEN_TEST_FAIL_FILE=" + fs::canonical(in / "log_Bob_1.txt").string(),
                       "VORLEN_TEST_FAIL_AFTER=" + std::to_string(good_bytes + 7)});
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_EQ(result.err, "vorlen-logs: partly organised " + (in / "log_Bob_1.txt").string() +
                            ": 12483 lines filed, then cannot read: Input/output error\n");
  EXPECT_EQ(result.out, "Organised 1 file, 12485 lines.\nCharacter names:\nbob\nann\n");
  EXPECT_EQ(read_file(out / bob_day), long_log.substr(0, good_bytes));
  EXPECT_EQ(read_file(out / ann_day), day15 + "ann\n");
}

struct UpdateReadFailure {
  std::size_t good_new_lines;  // new lines readable before the failure; none: the filed part fails
  std::string message;
};

// With --update, a disk error in one log, in the part filed before (which is read back to
// see that it is unchanged) or in its new lines, is reported for that log alone; the
// other logs' new lines are filed. A later update files the rest, and the archive is
// then that of one run over all the lines.
TEST_F(OrganiseFaults, AReadFailingInOneLogDuringAnUpdateIsReportedAndTheOthersAreFiled) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer runtime must be the first library loaded";
#endif
  const std::string bob_new = day15 + "bob again\n" + day15 + "and again\n";
  const fs::path bob = in / "log_Bob_1.txt";
  for (const UpdateReadFailure& failure :
       {UpdateReadFailure{
            0, "vorlen-logs: skipped " + bob.string() + ": cannot read: Input/output error\n"},
        UpdateReadFailure{1, "vorlen-logs: partly organised " + bob.string() +
                                 ": 1 line filed, then cannot read: Input/output error\n"}}) {
    SCOPED_TRACE(failure.good_new_lines);
    fs::remove_all(out);
    fs::create_directories(out);
    write_file(bob, bob_log);
    write_file(in / "old" / "log_Ann_1.txt", ann_log);
    ASSERT_EQ(organise().exit_code, 0);
    write_file(bob, bob_log + bob_new);
    write_file(in / "old" / "log_Ann_1.txt", ann_log + day15 + "ann again\n");
    const std::size_t good = failure.good_new_lines == 0
                                 ? bob_log.size() - 1
                                 : bob_log.size() + bob_new.find('\n') + 1 + 3;
    const auto result = organise(false,
                                 {"LD_PRELOAD=" VORLEN_FAILING_READ_PATH,
                                  "VORLEN_TEST_FAIL_FILE=" + fs::canonical(bob).string(),
                                  "VORLEN_TEST_FAIL_AFTER=" + std::to_string(good)},
                                 true);
    EXPECT_EQ(result.exit_code, 1) << result.err;
    EXPECT_EQ(result.err, failure.message);
    EXPECT_EQ(read_file(out / ann_day), day15 + "ann\n" + day15 + "ann again\n");
    EXPECT_EQ(read_file(out / bob_day),
              bob_log + bob_new.substr(0, failure.good_new_lines ? bob_new.find('\n') + 1 : 0));
    const auto again = organise(false, {}, true);
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(read_file(out / bob_day), bob_log + bob_new);
    EXPECT_EQ(read_file(out / ann_day), day15 + "ann\n" + day15 + "ann again\n");
  }
}

// A character name too long to name files skips that file only; the run goes on.
TEST_F(OrganiseFaults, AFileWithAVeryLongCharacterNameIsSkippedAndTheRestOrganised) {
  for (const std::size_t length : {235, 247}) {  // 247: the longest file name
    SCOPED_TRACE(length);
    fs::remove_all(out);
    fs::create_directory(out);
    fs::permissions(out, fs::perms(0777));
    const fs::path long_file = in / "old" / ("log_" + std::string(length, 'x') + ".txt");
    write_file(long_file, bob_log);
    const auto result = organise();
    fs::remove(long_file);
    EXPECT_EQ(result.exit_code, 1) << result.err;
    expect_message(result, "vorlen-logs: skipped " + long_file.string() +
                               ": its file name gives the character name \"" +
                               std::string(length, 'x') +
                               "\", which cannot be used: it is too long");
    EXPECT_EQ(result.out, "Organised 2 files, 3 lines.\nCharacter names:\nbob\nann\n");
    EXPECT_EQ(read_file(out / bob_day), bob_log);
    EXPECT_EQ(read_file(out / ann_day), day15 + "ann\n");
  }
}

// Odd logs come out with every byte as it was; only line ends become the platform's.
// The logs are built by the test that runs them: 10 MB logs built for every test of
// the program slow each one down.
struct OddRun {
  const char* what;
  std::string file_name;
  std::string (*content)();
  Entries (*organised)();  // the files written, by path under the output folder: "file: BYTES"
};

void PrintTo(const OddRun& odd, std::ostream* os) {
  *os << odd.what;
}

class OrganiseOddLogs : public testing::TestWithParam<OddRun> {};

TEST_P(OrganiseOddLogs, KeepTheirBytes) {
  TempDir dir;
  fs::create_directories(dir / "in");
  fs::create_directories(dir / "out");
  const std::string content = GetParam().content();
  write_file(dir / "in" / GetParam().file_name, content);
  const auto result = test::run_program(
      VORLEN_LOGS_PATH, {"organise", (dir / "in").string(), (dir / "out").string()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_file(dir / "in" / GetParam().file_name), content);
  Entries files;
  for (const auto& [path, what] : entries_below(dir / "out")) {
    if (what != "folder") files[path] = what;
  }
  Entries expected;
  for (const auto& [path, what] : GetParam().organised())
    expected[path] = file_entry(what.substr(6));
  EXPECT_EQ(files, expected);
}

const std::string arabic_indic_date =
    "\xD9\xA2\xD9\xA0\xD9\xA2\xD9\xA3/\xD9\xA0\xD9\xA1/\xD9\xA1\xD9\xA5";
const std::string devanagari_day = "\xE0\xA5\xA7\xE0\xA5\xAB";  // 15

INSTANTIATE_TEST_SUITE_P(
    Logs, OrganiseOddLogs,
    testing::Values(
        OddRun{"one 10 MB line and one without a date", "log_Bob_1.txt",
               [] { return day15 + ten_mb() + "\r\n" + ten_mb(); },
               [] {
                 return Entries{{"log_bob_manual_check.log", "file: "},
                                {bob_day, "file: " + day15 + ten_mb() + "\n" + ten_mb()}};
               }},
        OddRun{"a 10 MB line before any date", "log_Bob_1.txt",
               [] { return ten_mb() + "/" + ten_mb() + "\n"; },
               [] {
                 return Entries{
                     {"log_bob_manual_check.log", "file: " + ten_mb() + "/" + ten_mb() + "\n"}};
               }},
        OddRun{"a 10 MB year, too long for a file name, between dated lines", "log_Bob_1.txt",
               [] { return day15 + "a\n" + ten_mb('1') + "/01/15 b\nc\n"; },
               [] {
                 return Entries{{"log_bob_manual_check.log", "file: " + ten_mb('1') + "/01/15 b\n"},
                                {bob_day, "file: " + day15 + "a\nc\n"}};
               }},
        OddRun{"only line ends", "log_Bob_1.txt", [] { return "\n\r\r\n\n\r"s; },
               [] {
                 return Entries{{"log_bob_manual_check.log", "file: \n\n\n\n\n"}};
               }},
        OddRun{"NUL bytes", "log_Bob_1.txt", [] { return "\0undated\n2023/01/15 a\0b\n\0\0"s; },
               [] {
                 return Entries{{"log_bob_manual_check.log", "file: \0undated\n"s},
                                {bob_day, "file: 2023/01/15 a\0b\n\0\0"s}};
               }},
        OddRun{"Latin-1 bytes in lines and in the date", "log_Bob_1.txt",
               [] { return "caf\xE9\n2023/01/15 na\xEFve\r\xE0 \xFF\n2023/\xE9\x31/01 x\n"s; },
               [] {
                 return Entries{{"log_bob_manual_check.log", "file: caf\xE9\n2023/\xE9\x31/01 x\n"},
                                {bob_day, "file: 2023/01/15 na\xEFve\n\xE0 \xFF\n"}};
               }},
        OddRun{"Latin-1 bytes in the character name", "log_Jos\xC9_1.txt",
               [] { return day15 + "hola\n"; },
               [] {
                 return Entries{
                     {"log_jos\xC9_manual_check.log", "file: "},
                     {"jos\xC9/2023/01/log_jos\xC9_2023_01_15.log", "file: " + day15 + "hola\n"}};
               }},
        OddRun{"a date in non-ASCII digits", "log_Bob_1.txt",
               [] { return arabic_indic_date + " x\n2023/01/" + devanagari_day + " y\n"; },
               [] {
                 return Entries{{"log_bob_manual_check.log", "file: "},
                                {bob_day, "file: " + arabic_indic_date + " x\n2023/01/" +
                                              devanagari_day + " y\n"}};
               }}));

}  // namespace
}  // namespace vorlen
