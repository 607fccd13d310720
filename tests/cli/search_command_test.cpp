// vorlen-logs search as a program: what it prints, its exit codes, JSON read back by
// another program, a file that cannot be read among others, and that it never opens a
// file for writing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

// Starts the built program's search on two small logs, Anna's as a single file and Bob's deep in a
// dated folder tree, and checks standard output, standard error and exit codes. The fixture's
// constructor lays out both logs for each test, and search() puts together the command line, with
// environment variables where a test needs them. A parameterised fixture on top of it runs a table
// of short cases whose paths are filled in at run time. Line numbers, counts and byte offsets
// expected below are worked out from this text, so an edit here shifts them.
const std::string anna_log =
    "2023/03/14 20:00:00 (SAY) * You say: where is the lantern?\n"
    "2023/03/14 20:00:05 (SAY) * @{FF00}Bob says: by the door\n"
    "2023/03/14 20:00:09 (SAY/EMT) * Bob lights the LANTERN.\n"
    "and it burns bright\n"
    "2023/03/14 20:01:00 (SYSTEM) * The lantern shop is closed.\n"
    "2023/03/14 20:02:00 (TELL) * Carla tells you: see you\n"
    "2023/03/14 20:03:00 (SAY) * Vous dites : une lanterne\n";

class SearchCommand : public testing::Test {
 protected:
  // dir is declared further down but is still ready here, since members are initialised before the
  // constructor's body runs.
  SearchCommand() {
    test::write_file(dir / "log_Anna.txt", anna_log);
    fs::create_directories(dir / "sorted/bob/2023/03");
    test::write_file(dir / "sorted/bob/2023/03/log_bob_2023_03_14.log",
                     "2023/03/14 21:00:00 (SAY) * You say: a lantern for Anna\n");
  }

  test::ProgramResult search(std::vector<std::string> arguments,
                             const std::vector<std::string>& environment = {}) const {
    // Arguments are put in front in two steps, the program first and the variables second, so that
    // the variables end up before the program's path. env takes leading NAME=value words as
    // settings and the first other word as the command to run.
    arguments.insert(arguments.begin(), {VORLEN_LOGS_PATH, "search", "-q"});
    arguments.insert(arguments.begin(), environment.begin(), environment.end());
    return test::run_program("/usr/bin/env", arguments);
  }

  std::string anna() const { return (dir / "log_Anna.txt").string(); }
  std::string sorted() const { return (dir / "sorted").string(); }

  test::TempDir dir;
};

TEST_F(SearchCommand, PrintsHitsWithContextAsGrepDoesWithoutColourTags) {
  const auto result = search({"-C1", "lantern", anna()});  // grep's spelling of -C 1
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const std::string a = anna();
  EXPECT_EQ(result.out, a + ":1:2023/03/14 20:00:00 (SAY) * You say: where is the lantern?\n" + a +
                            "-2-2023/03/14 20:00:05 (SAY) * Bob says: by the door\n" + a +
                            ":3:2023/03/14 20:00:09 (SAY/EMT) * Bob lights the LANTERN.\n" + a +
                            "-4-and it burns bright\n" + a +
                            ":5:2023/03/14 20:01:00 (SYSTEM) * The lantern shop is closed.\n" + a +
                            "-6-2023/03/14 20:02:00 (TELL) * Carla tells you: see you\n" + a +
                            ":7:2023/03/14 20:03:00 (SAY) * Vous dites : une lanterne\n");
}

struct ExitCase {
  std::vector<std::string> arguments;  // "ANNA" and "SORTED" stand for the fixtures
  int exit_code;
  std::string out;  // with the fixtures' paths as above
};

// Takes the parameter through WithParamInterface because SearchCommand already brings in
// testing::Test.
class SearchExitCodes : public SearchCommand, public testing::WithParamInterface<ExitCase> {};

TEST_P(SearchExitCodes, AreGrepsAndTheListingsAreRight) {
  std::vector<std::string> arguments = GetParam().arguments;
  // Only a whole word equal to a mark is replaced, so "SORTED/missing.log" reaches the program as
  // it stands and names a file that does not exist.
  for (std::string& word : arguments) {
    if (word == "ANNA") word = anna();
    if (word == "SORTED") word = sorted();
  }
  const auto result = search(arguments);
  EXPECT_EQ(result.exit_code, GetParam().exit_code) << result.err;
  std::string expected = GetParam().out;
  for (const auto& [mark, path] :
       {std::pair<std::string, std::string>{"ANNA", anna()}, {"SORTED", sorted()}}) {
    // Each round searches from the start again, so a path put in must not contain its own mark, or
    // the loop would not end. The fixtures' file and folder names differ from the marks in case.
    for (std::size_t at; (at = expected.find(mark)) != std::string::npos;) {
      expected.replace(at, mark.size(), path);
    }
  }
  EXPECT_EQ(result.out, expected);
}

// Exit code 0 means a hit, 1 none, and 2 an error such as a missing file or month 13. With -c,
// files without a hit are left out, as Bob's log is for speaker anna. An empty pattern matches
// every line, so only the filters count: for Du and bob together, Anna's log gives two own lines,
// two of Bob's and the undated line after his, 5 in all. That undated line also passes --to
// 20:00:30, taking its time from the line at 20:00:09.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchExitCodes,
    testing::Values(
        ExitCase{{"-c", "lantern", "ANNA", "SORTED"},
                 0,
                 "ANNA:4\nSORTED/bob/2023/03/log_bob_2023_03_14.log:1\n"},
        ExitCase{{"-l", "-w", "lantern", "ANNA", "SORTED"},
                 0,
                 "ANNA\nSORTED/bob/2023/03/log_bob_2023_03_14.log\n"},
        // The speaker of a "You" line is the log's character; undated lines go along.
        ExitCase{{"-c", "--speaker", "anna", "", "ANNA", "SORTED"}, 0, "ANNA:2\n"},
        // You, Vous and Du, in any case, are each log's own character.
        ExitCase{{"-c", "--speaker", "you", "", "ANNA", "SORTED"},
                 0,
                 "ANNA:2\nSORTED/bob/2023/03/log_bob_2023_03_14.log:1\n"},
        ExitCase{{"-c", "--speaker", "VOUS", "lantern", "ANNA", "SORTED"},
                 0,
                 "ANNA:2\nSORTED/bob/2023/03/log_bob_2023_03_14.log:1\n"},
        ExitCase{{"-c", "--speaker", "Du", "--speaker", "bob", "", "ANNA"}, 0, "ANNA:5\n"},
        ExitCase{{"-c", "--speaker", "bob", "--to", "2023/03/14 20:00:30", "-e", "burns", "ANNA"},
                 0,
                 "ANNA:1\n"},
        ExitCase{
            {"-c", "--channels", "SYSTEM", "--system", "SYS", "lantern", "ANNA"}, 0, "ANNA:1\n"},
        ExitCase{{"-c", "--character", "bob", "lantern", "ANNA", "SORTED"},
                 0,
                 "SORTED/bob/2023/03/log_bob_2023_03_14.log:1\n"},
        ExitCase{{"candle", "ANNA"}, 1, ""}, ExitCase{{"lantern", "SORTED/missing.log"}, 2, ""},
        ExitCase{{"lantern", "--from", "2023/13/01", "ANNA"}, 2, ""}));

TEST_F(SearchCommand, JsonIsReadBackHitByHit) {
  const auto result = search({"--json", "-B", "1", "-A", "1", "-w", "lantern", anna()});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const fs::path json = dir / "hits.json";
  test::write_file(json, result.out);
  // Prints one line per hit, with fields parted by bars. Each match is a start and end pair used
  // as a Python slice, so the end is exclusive and the marked text must come out as written in the
  // log.
  const char* reader =
      "import json, sys\n"
      "for line in open(sys.argv[1], encoding='utf-8'):\n"
      "    hit = json.loads(line)\n"
      "    text = hit['text']\n"
      "    marked = ''.join(text[b:e] for b, e in hit['matches'])\n"
      "    print(hit['line'], hit['byte_offset'], hit['timestamp'], hit['channel'],\n"
      "          hit['speaker'], hit['own_line'], hit['character'], marked,\n"
      "          len(hit['context']['before']), len(hit['context']['after']), sep='|')\n";
  const auto read = test::run_program("/usr/bin/python3", {"-c", reader, json.string()});
  ASSERT_EQ(read.exit_code, 0) << read.err;
  EXPECT_EQ(read.out,
            "1|0|2023/03/14 20:00:00|SAY|You|True|Anna|lantern|0|1\n"
            "3|116|2023/03/14 20:00:09|SAY/EMT|Bob|False|Anna|LANTERN|1|1\n"
            "5|192|2023/03/14 20:01:00|SYSTEM|None|False|Anna|lantern|1|1\n");
}

TEST_F(SearchCommand, AFileThatCannotBeReadIsNamedAndTheOthersAreSearched) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer runtime must be the first library loaded";
#endif
  test::write_file(dir / "log_Bob.txt", "2023/03/15 10:00:00 (SAY) * Bob says: lantern\n");
  // The variables go through env, so the preloaded library affects the searching program and not
  // the test itself. Bob's log holds the word too, so its absence from the counts shows that its
  // read failed.
  const auto result =
      search({"-c", "lantern", anna(), (dir / "log_Bob.txt").string(), sorted()},
             {"LD_PRELOAD=" VORLEN_FAILING_READ_PATH,
              "VORLEN_TEST_FAIL_FILE=" + fs::canonical(dir / "log_Bob.txt").string(),
              "VORLEN_TEST_FAIL_AFTER=0"});
  // The error decides the exit code even though the other files had hits.
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out, anna() + ":4\n" + sorted() + "/bob/2023/03/log_bob_2023_03_14.log:1\n");
  EXPECT_NE(result.err.find((dir / "log_Bob.txt").string()), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("Input/output error"), std::string::npos) << result.err;
}

TEST_F(SearchCommand, NeverOpensAFileForWriting) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer runtime must be the first library loaded";
#endif
  const std::string preload = "LD_PRELOAD=" VORLEN_WRITE_OPEN_PATH;
  // The watch sees a command that writes ...
  const auto clean = test::run_program(
      "/usr/bin/env", {preload, VORLEN_LOGS_PATH, "clean", anna(), (dir / "out.txt").string()});
  ASSERT_EQ(clean.exit_code, 0) << clean.err;
  EXPECT_NE(clean.err.find("opened for writing"), std::string::npos) << clean.err;
  // ... and none of the searches.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-C", "2", "lantern", dir.path().string()},
        std::vector<std::string>{"--json", "-C", "1", "", dir.path().string()},
        std::vector<std::string>{"-l", "--speaker", "anna", "lantern", sorted(), anna()}}) {
    const auto result = search(arguments, {preload});
    // Success is required as well, since a search that stopped early could pass the next check
    // without having read anything.
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err.find("opened for writing"), std::string::npos) << result.err;
  }
}

TEST_F(SearchCommand, ColoursOnlyWhenAskedOnAPipe) {
  const auto always = search({"--color", "always", "door", anna()});
  // Looks for the complete marking around the word, while the second search must not print a
  // single escape character.
  EXPECT_NE(always.out.find("\033[01;31mdoor\033[0m"), std::string::npos) << always.out;
  const auto automatic = search({"door", anna()}, {"NO_COLOR="});
  EXPECT_EQ(automatic.out.find('\033'), std::string::npos) << automatic.out;
}

}  // namespace
}  // namespace vorlen
