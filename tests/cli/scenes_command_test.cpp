// vorlen-logs scenes, and clean with --scene, --scene-at, --speakers, --anonymise and
// --alias, through the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/line_ends.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

using test::read_file;
using test::run_program;
using test::TempDir;
using test::write_file;

// Runs the built program on small chat logs in a temporary folder and compares exit codes,
// listings and cleaned text exactly. A long enough pause between lines starts a new scene: the 49
// minutes from 20:11 to 21:00 split this log in two by default, --gap 60 joins it into one, and
// --gap 5 also cuts between 20:00 and 20:10, giving three. SetUp writes the log before each test
// and run() hands the arguments to the program. Times, line counts and word counts expected below
// are taken from these four lines, so changing one means reworking them.
const std::string evening_log =
    "2023/01/15 20:00:00 (SAY) * Anna says: hello Bob\n"
    "2023/01/15 20:10:00 (SAY) * Bob says: hi, Anna\n"
    "2023/01/15 20:11:00 (SAY) * You say: welcome\n"
    "2023/01/15 21:00:00 (SAY) * Bob says: back again\n";

class ScenesCommand : public testing::Test {
 protected:
  // Must stay the first member: input and output are built from it, and members are initialised in
  // the order they are declared.
  TempDir dir;
  // The expected listings show Dana as the speaker of the "You" line, yet no line of evening_log
  // names her: the name comes from this file name, so renaming the file changes results.
  std::string input = (dir / "log_Dana_evening.txt").string();
  std::string output = (dir / "out.txt").string();
  void SetUp() override { write_file(input, evening_log); }
  test::ProgramResult run(std::vector<std::string> arguments) {
    return run_program(VORLEN_LOGS_PATH, arguments);
  }
};

// The names the list gives each scene's speakers with --anonymise are the names a
// cleaned scene gives them: numbered anew in each scene, in the order they first
// speak there, the character's own lines (also where a line names her) hers.
TEST_F(ScenesCommand, AnonymisedSpeakersAreNamedAsInTheCleanedScene) {
  // Replaces the log from SetUp. Bob speaks second in the first scene and first in the second, so
  // his number has to change from Player 2 to Player 1.
  write_file(input,
             "2023/01/15 20:00:00 (SAY) * Carla says: hello Bob\n"
             "2023/01/15 20:01:00 (SAY) * Bob says: hi\n"
             "2023/01/15 20:02:00 (SAY) * Dana waves.\n"
             "2023/01/15 20:03:00 (SAY) * You say: welcome\n"
             "2023/01/15 21:00:00 (SAY) * Bob says: back again\n"
             "2023/01/15 21:01:00 (SAY) * Eve says: and Carla?\n");
  const auto listed = run({"scenes", input, "--anonymise"});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_NE(listed.out.find("\tDana (2), Player 1 (1), Player 2 (1)\n"), std::string::npos)
      << listed.out;
  // The leading tab ties the match to the start of the speakers column. In the first scene's row
  // the same names follow "Dana (2), ", so that row cannot satisfy this check.
  EXPECT_NE(listed.out.find("\tPlayer 1 (1), Player 2 (1)\n"), std::string::npos) << listed.out;
  const auto first = run({"clean", input, "-", "--scene", "1", "--anonymise", "-q"});
  EXPECT_EQ(first.out, test::as_written("Player 1 says: hello Player 2\nPlayer 2 says: hi\n"
                                        "Dana waves.\nYou say: welcome\n"));
  const auto second = run({"clean", input, "-", "--scene", "2", "--anonymise", "-q"});
  // Carla keeps her name here because she does not speak in this scene; only its speakers get
  // numbers.
  EXPECT_EQ(second.out, test::as_written("Player 1 says: back again\nPlayer 2 says: and Carla?\n"));
}

TEST_F(ScenesCommand, ListsTheScenesInEachStyle) {
  const auto tabs = run({"scenes", input});
  EXPECT_EQ(tabs.exit_code, 0) << tabs.err;
  // Scene 1 has 4 + 4 + 3 = 11 words: the speaker and "says:" count, the date and channel do not.
  EXPECT_EQ(tabs.out,
            "Scene\tStart\tEnd\tDuration\tLines\tWords\tSpeakers\n"
            "1\t2023/01/15 20:00:00\t2023/01/15 20:11:00\t0:11:00\t3\t11\t"
            "Anna (1), Bob (1), Dana (1)\n"
            "2\t2023/01/15 21:00:00\t2023/01/15 21:00:00\t0:00:00\t1\t4\tBob (1)\n");
  // The name holds a comma and quotes to exercise CSV quoting: the field is quoted, inner quotes
  // are doubled, and speakers are parted by semicolons. Bob comes first with two lines.
  const auto csv = run({"scenes", input, "--gap", "60", "--csv", "--name", "Di, \"D\""});
  EXPECT_EQ(csv.exit_code, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "Scene,Start,End,Duration,Lines,Words,Speakers\n"
            "1,2023/01/15 20:00:00,2023/01/15 21:00:00,1:00:00,4,15,"
            "\"Bob (2); Anna (1); Di, \"\"D\"\" (1)\"\n");
  const auto json = run({"scenes", input, "--json", "--gap", "5"});
  EXPECT_EQ(json.exit_code, 0) << json.err;
  // rfind with position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(json.out.rfind("[\n  {\"scene\": 1, \"start\": \"2023/01/15 20:00:00\"", 0), 0U)
      << json.out;
  EXPECT_NE(json.out.find("{\"scene\": 3, "), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"speakers\": [{\"name\": \"Bob\", \"lines\": 1}, "
                          "{\"name\": \"Dana\", \"lines\": 1}]"),
            std::string::npos)
      << json.out;
  EXPECT_EQ(json.out.substr(json.out.size() - 3), "\n]\n");
}

TEST_F(ScenesCommand, CleanWritesTheSceneAskedFor) {
  struct Case {
    std::vector<std::string> choice;
    std::string expected;
  };
  // 20:10 lies inside scene 1, which runs from 20:00 to 20:11, so the whole scene is written. An
  // empty expected text stands for a refusal: with a 60 minute gap there is no scene 2.
  const Case cases[] = {
      {{"--scene", "1"}, "Anna says: hello Bob\nBob says: hi, Anna\nYou say: welcome\n"},
      {{"--scene", "2"}, "Bob says: back again\n"},
      {{"--scene-at", "2023/01/15 20:10"},
       "Anna says: hello Bob\nBob says: hi, Anna\nYou say: welcome\n"},
      {{"--scene", "2", "--gap", "60"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"clean", input, output, "-q"};
    arguments.insert(arguments.end(), c.choice.begin(), c.choice.end());
    const auto result = run(arguments);
    // The output file still holds the previous case's text after a refusal, so it is not compared.
    if (c.expected.empty()) {
      EXPECT_EQ(result.exit_code, 2) << c.choice[0];
      continue;
    }
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(read_file(output), test::as_written(c.expected)) << c.choice[1];
  }
}

TEST_F(ScenesCommand, ASceneThatIsNotThereOrMetWithARangeIsRefusedWritingNothing) {
  write_file(output, "kept as it was");
  // 20:30 falls in the pause between the two scenes and so belongs to neither. Each row needs at
  // least five words, as the failure message reads words 3 and 4, and the row for scene 3 must
  // stay first for the check after the loop.
  const std::vector<std::vector<std::string>> refused = {
      {"clean", input, output, "--scene", "3"},
      {"clean", input, output, "--scene-at", "2023/01/15 20:30"},
      {"clean", input, output, "--scene-at", "tonight"},
      {"clean", input, output, "--scene", "1", "--from", "2023/01/15"},
      {"clean", input, output, "--scene-at", "2023/01/15 20:00", "--to", "2023/01/16"},
      {"clean", input, output, "--scene", "1", "--scene-at", "2023/01/15 20:00"},
      {"clean", input, output, "--scene", "0"},
  };
  for (const auto& arguments : refused) {
    const auto result = run(arguments);
    EXPECT_EQ(result.exit_code, 2) << arguments[3] << " " << arguments[4];
    EXPECT_FALSE(result.err.empty());
    EXPECT_EQ(read_file(output), "kept as it was");
  }
  EXPECT_NE(run(refused[0]).err.find("no scene 3 (the log has 2"), std::string::npos);
}

TEST_F(ScenesCommand, AnonymisedAndAliasedInCleanAndCleanFiles) {
  // BOB finds Bob whatever the case, and the alias wins over a number, both as speaker and inside
  // Anna's text.
  const auto result = run({"clean", input, "-", "-q", "--anonymise", "--alias", "BOB=Robert"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, test::as_written("Player 1 says: hello Robert\nRobert says: hi, Player 1\n"
                                         "You say: welcome\nRobert says: back again\n"));
  const std::string out_dir = (dir / "cleaned").string();
  std::filesystem::create_directory(out_dir);
  const auto files = run({"clean-files", "--output-dir", out_dir, input, "--anonymise", "-q"});
  EXPECT_EQ(files.exit_code, 0) << files.err;
  // Without a chosen scene the numbering spans the whole log, so Bob is still Player 2 after the
  // long pause.
  EXPECT_EQ(read_file(std::filesystem::path(out_dir) / "log_Dana_evening.txt"),
            test::as_written("Player 1 says: hello Player 2\nPlayer 2 says: hi, Player 1\n"
                             "You say: welcome\nPlayer 2 says: back again\n"));
  const auto one_file = run({"clean", input, output, "-q", "--anonymise"});
  EXPECT_EQ(one_file.exit_code, 0) << one_file.err;
  EXPECT_EQ(read_file(output), test::as_written("Player 1 says: hello Player 2\n"
                                                "Player 2 says: hi, Player 1\n"
                                                "You say: welcome\nPlayer 2 says: back again\n"));
  EXPECT_EQ(run({"clean", input, "-", "--alias", "Bob"}).exit_code, 2);
}

}  // namespace
}  // namespace vorlen
