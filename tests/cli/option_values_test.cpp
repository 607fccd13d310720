// The values of options through the real program: a value that is not allowed gets
// one line naming the option, the value and what is allowed, then the help of its
// command; choices are taken in any case; the help shows no parser notes and lines
// up every option's text.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/log_lines.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

// The lines are one minute apart, well within the default gap of 20 minutes, so the log is a
// single scene; the test that asks for scene 5 relies on this.
const std::string values_log =
    "2024/05/01 20:00:00 (SAY) * You say: hi there\n"
    "2024/05/01 20:01:00 (SAY) * @{F00F}Bob@{FFFF} says: hello\n"
    "2024/05/01 20:02:00 (TELL) * Bob tells you: psst\n";

// Gives each test a folder of its own with the same log under two names, and runs the real program
// on it.
class OptionValues : public testing::Test {
 protected:
  test::TempDir dir;
  std::string log = (dir / "log_Anna_1.txt").string();
  // Same text as the other log, but no character's name can be taken from this file name, which
  // --replace-charname needs when --name is not given.
  std::string nameless = (dir / "chat.txt").string();
  std::string output = (dir / "out.txt").string();
  void SetUp() override {
    test::write_file(log, values_log);
    test::write_file(nameless, values_log);
  }
  // "LOG", "NAMELESS", "OUT" and "DIR" in arguments stand for the fixture's paths.
  test::ProgramResult run(std::vector<std::string> arguments) const {
    // Works on a copy, so the caller's list keeps its short words for failure messages. Only a
    // whole word is replaced: "--format=" or "SAY" passes through as it is.
    for (std::string& word : arguments) {
      if (word == "LOG") word = log;
      if (word == "NAMELESS") word = nameless;
      if (word == "OUT") word = output;
      if (word == "DIR") word = dir.path().string();
    }
    return test::run_program(VORLEN_LOGS_PATH, arguments);
  }
};

struct BadValue {
  // The first word must be the command, since the expected help line is built from it.
  std::vector<std::string> arguments;
  std::string message;  // the first line, after "vorlen-logs: "
};

// For "clean" this gives "Run 'vorlen-logs help clean' for the options of clean."
std::string help_line(const std::string& command) {
  return "Run 'vorlen-logs help " + command + "' for the options of " + command + ".\n";
}

TEST_F(OptionValues, ABadValueGetsOneLineAndTheHelpOfItsCommand) {
  const std::string channels =
      "SAY,SHOUT,TEAM,GUILD,UNIVERSE,TELL,REGION,DYN0,DYN1,DYN2,DYN3,DYN4,EMOTES,SYSTEM";
  // Messages name an option by its long form and separate the value with a space, however it was
  // typed: "-C -1" is reported as "--context -1" and "--gap=1.5" as "--gap 1.5". An empty value is
  // shown as ''. The gap of 1000001 is one above the highest allowed, and "-5" must be read as the
  // value of --gap, not as another option.
  const std::vector<BadValue> cases = {
      {{"clean", "LOG", "OUT", "--scene", "0"}, "--scene 0: give a whole number from 1 on"},
      {{"clean", "LOG", "OUT", "--scene", "two"}, "--scene two: give a whole number from 1 on"},
      {{"clean", "LOG", "OUT", "--scene", "1", "--gap", "-5"},
       "--gap -5: give a whole number from 0 to 1000000"},
      {{"scenes", "LOG", "--gap", "-5"}, "--gap -5: give a whole number from 0 to 1000000"},
      {{"scenes", "LOG", "--gap=1.5"}, "--gap 1.5: give a whole number from 0 to 1000000"},
      {{"scenes", "LOG", "--gap", "1000001"},
       "--gap 1000001: give a whole number from 0 to 1000000"},
      {{"search", "hi", "LOG", "-C", "-1"}, "--context -1: give a whole number from 0 on"},
      {{"search", "hi", "LOG", "-B", "+2"}, "--before-context +2: give a whole number from 0 on"},
      {{"search", "hi", "LOG", "-A", "99999999999999999999999"},
       "--after-context 99999999999999999999999: too large; give a whole number from 0 on"},
      {{"clean", "LOG", "OUT", "--format", "bbcodes"},
       "--format bbcodes: give text, bbcode, html or markdown"},
      {{"clean-files", "--output-dir", "DIR", "LOG", "--format="},
       "--format '': give text, bbcode, html or markdown"},
      {{"follow", "LOG", "--html-theme", "grey"}, "--html-theme grey: give light or dark"},
      {{"clean", "LOG", "OUT", "--speakers", "loud"}, "--speakers loud: give plain or color"},
      {{"search", "hi", "LOG", "--color", "sometimes"},
       "--color sometimes: give auto, always or never"},
      // An option of one value given again, in any spelling.
      {{"clean", "LOG", "OUT", "--format", "html", "--format=text"},
       "--format is given twice; it takes one value"},
      {{"search", "hi", "LOG", "-C", "1", "-C2"}, "--context is given twice; it takes one value"},
      // Lists, times and scenes are judged once the command line is read: the same
      // shape, and the help of the command at hand.
      {{"clean", "LOG", "OUT", "--channels", "SAY,SAYY"},
       "--channels: unknown channel 'SAYY'; valid: " + channels + " (or all, or none)"},
      {{"scenes", "LOG", "--channels", "whisper"},
       "--channels: unknown channel 'whisper'; valid: " + channels + " (or all, or none)"},
      {{"follow", "LOG", "--channels", "whisper"},
       "--channels: unknown channel 'whisper'; valid: " + channels + " (or all, or none)"},
      {{"search", "hi", "LOG", "--channels", "whisper"},
       "--channels: unknown channel 'whisper'; valid: " + channels + " (or all, or none)"},
      {{"search", "hi", "LOG", "--from", "yesterday"},
       "--from yesterday: not a time; write YYYY/MM/DD HH:MM[:SS] or YYYY/MM/DD"},
      {{"follow", "NAMELESS", "--replace-charname"},
       "--replace-charname needs --name: the log's file name holds no log_NAME"},
      {{"clean", "LOG", "OUT", "--scene", "1", "--from", "2024/05/01"},
       "--scene and --scene-at cannot go with --from or --to"},
      {{"search"}, "search needs a TEXT to find"},
  };
  for (const BadValue& bad : cases) {
    const auto result = run(bad.arguments);
    const std::string& command = bad.arguments.front();
    EXPECT_EQ(result.exit_code, 2) << testing::PrintToString(bad.arguments);
    // The whole of standard error is compared, so an extra line from the parser would fail the
    // case as well.
    EXPECT_EQ(result.err, "vorlen-logs: " + bad.message + "\n" + help_line(command));
    EXPECT_EQ(result.out, "");
  }
  // One check after the loop is enough, as the cases that name an output all share this path.
  EXPECT_FALSE(fs::exists(output));
}

// The number 5 is a valid value; only the log shows that there is no such scene. The message
// therefore starts with the log's path instead of the option, while the exit code and the help
// line are those of a bad value.
TEST_F(OptionValues, ANoSceneRefusalPointsToTheHelpOfClean) {
  const auto result = run({"clean", "LOG", "OUT", "--scene", "5"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, "vorlen-logs: " + log +
                            ": no scene 5 (the log has 1 with a gap of 20 minutes); nothing "
                            "was written\n" +
                            help_line("clean"));
  EXPECT_FALSE(fs::exists(output));
}

// Three command lines for one choice: the first two must give the same output, the third a
// different one.
struct AnyCase {
  std::vector<std::string> as_typed;
  std::vector<std::string> as_listed;
  std::vector<std::string> by_default;  // without the choices
};

TEST_F(OptionValues, ChoicesAreTakenInAnyCase) {
  // The output "-" sends the cleaned text to standard output, where the runs can be compared
  // without reading files.
  const std::vector<std::string> clean = {"clean", "LOG", "-", "-q"};
  const std::vector<std::string> search = {"search", "-q", "hi", "LOG"};
  // Takes the base command by value, so each call starts again from the unchanged words.
  auto with = [](std::vector<std::string> words, const std::vector<std::string>& more) {
    words.insert(words.end(), more.begin(), more.end());
    return words;
  };
  // Each third command leaves out just the choice under test. For "Dark" it still asks for html,
  // so the difference can only come from the theme.
  const std::vector<AnyCase> cases = {
      {with(clean, {"--format", "BBCode", "--keep", "color"}),
       with(clean, {"--format", "bbcode", "--keep", "color"}), with(clean, {"--keep", "color"})},
      {with(clean, {"--format", "HTML", "--html-theme", "Dark"}),
       with(clean, {"--format", "html", "--html-theme", "dark"}),
       with(clean, {"--format", "html"})},
      {with(clean, {"--format", "Markdown", "--speakers", "COLOR"}),
       with(clean, {"--format", "markdown", "--speakers", "color"}),
       with(clean, {"--format", "markdown"})},
      {with(search, {"--color", "ALWAYS"}), with(search, {"--color", "always"}), search},
  };
  for (const AnyCase& c : cases) {
    const auto typed = run(c.as_typed);
    EXPECT_EQ(typed.exit_code, 0) << testing::PrintToString(c.as_typed) << typed.err;
    EXPECT_EQ(typed.out, run(c.as_listed).out) << testing::PrintToString(c.as_typed);
    // Taken, not ignored: the result is not the one without the choices.
    EXPECT_NE(typed.out, run(c.by_default).out) << testing::PrintToString(c.as_typed);
    // Makes sure that real log text was compared, not two equal but useless outputs: "hi" is in
    // the first line of the log.
    EXPECT_NE(typed.out.find("hi"), std::string::npos) << typed.out;
  }
}

// The first column at which an option's text stands in a line of help, or npos.
std::size_t text_column(const std::string& line) {
  // An option's name is taken to start before column 8, and its text after the first run of two
  // spaces, since single spaces also occur within a name. In "  --gap N   Minutes" the name starts
  // at 2, the gap at 9 and the text at 12, so the result is 12.
  const std::size_t name = line.find_first_not_of(' ');
  if (name == std::string::npos) return name;
  // Wrapped lines count too, so a continuation out of line with the first line of its text is
  // noticed.
  if (name >= 8) return name;  // a text on a line of its own
  const std::size_t gap = line.find("  ", name);
  // No double space means that the name fills the line and its text comes on the next one, which
  // is then measured by itself.
  return gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
}

// The columns of the options' texts in each "Arguments:" and "Options:" block.
std::vector<std::set<std::size_t>> text_columns(const std::string& help) {
  std::vector<std::set<std::size_t>> blocks;
  bool in_block = false;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    // Tested before anything else, so a new heading starts a new block even when no empty line
    // ended the one before. It also ensures that blocks.back() exists whenever in_block is true.
    if (line.ends_with("Arguments:") || line.ends_with("Options:")) {
      blocks.emplace_back();
      in_block = true;
    } else if (line.empty()) {
      in_block = false;
    } else if (in_block) {
      if (const std::size_t column = text_column(line); column != std::string::npos) {
        // A set keeps each column once, so a block that is lined up ends with exactly one entry.
        blocks.back().insert(column);
      }
    }
  }
  return blocks;
}

// The parameter is the terminal width given to the program in COLUMNS.
class HelpLayout : public testing::TestWithParam<int> {};

TEST_P(HelpLayout, ShowsNoParserNotesAndLinesUpEveryOptionsText) {
  const std::string columns = "COLUMNS=" + std::to_string(GetParam());
  const std::vector<std::vector<std::string>> helps = {
      {"--help-all"},       {"clean", "--help"},  {"clean-files", "--help"}, {"organise", "--help"},
      {"search", "--help"}, {"scenes", "--help"}, {"follow", "--help"}};
  for (const auto& asked : helps) {
    // Run through env, which takes leading NAME=value words as variables for the program after
    // them: "env COLUMNS=50 vorlen-logs clean --help". The test's own environment stays as it is.
    std::vector<std::string> arguments = {columns, VORLEN_LOGS_PATH};
    arguments.insert(arguments.end(), asked.begin(), asked.end());
    const auto result = test::run_program("/usr/bin/env", arguments);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    // Pieces of the notes a command line parser adds to an option, such as its type, range or what
    // it excludes. They are looked for in the whole help, so its ordinary text must not contain
    // them either.
    for (const char* note : {"Excludes", "Needs:", "REQUIRED", ":{", ":INT", ":POSITIVE", ":NUMBER",
                             "in [", ":FLOAT"}) {
      EXPECT_EQ(result.out.find(note), std::string::npos)
          << note << " in " << testing::PrintToString(asked);
    }
    const auto blocks = text_columns(result.out);
    // Without any block the loop below would check nothing, and front() and back() must not be
    // called on an empty vector.
    ASSERT_FALSE(blocks.empty()) << testing::PrintToString(asked);
    for (const auto& block : blocks) {
      EXPECT_EQ(block.size(), 1u) << testing::PrintToString(asked) << "\n" << result.out;
    }
    // Within one command's help the first and last blocks must share a column. The help of all
    // commands together is held only to one column per block.
    if (asked.front() != "--help-all") {
      EXPECT_EQ(blocks.front(), blocks.back()) << testing::PrintToString(asked);
    }
  }
}

// A narrow, a usual and a wide terminal, as texts wrap at different places in each.
INSTANTIATE_TEST_SUITE_P(Widths, HelpLayout, testing::Values(50, 80, 120));

}  // namespace
}  // namespace vorlen
