// vorlen-logs as a script writer expects it: suggestions, help, lists, warnings,
// messages, --quiet, and the checks of folders, all through the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/expected_tables.h"
#include "support/log_lines.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

using test::TS;
// One line for each of four channels, all with the same time. Without --channels a clean keeps SAY
// and SHOUT, so the TELL and SYSTEM lines show whether an option let more through. Several tests
// compare whole files with this text or with what is left of it, so a change here has to be
// carried into their expected strings.
const std::string conventions_log = TS + "(SAY) * You say: hi\n" + TS + "(TELL) * psst\n" + TS +
                                    "(SHOUT) * HEY\n" + TS + "(SYSTEM/XP) * +10\n";

// googletest builds a new fixture for each test, so each one starts with its own temporary folder
// and a freshly written input. The output is just a path at that point: a file appears there when
// a command under test writes it.
class Conventions : public testing::Test {
 protected:
  // Declared before the two paths, because members are initialised in the order of their
  // declaration and both paths are built from it.
  TempDir dir;
  // The file name matters to organise: log_bob_1.txt ends up below a folder named bob.
  std::string input = (dir / "log_bob_1.txt").string();
  std::string output = (dir / "out.txt").string();
  void SetUp() override { write_file(input, conventions_log); }
  // Takes the arguments without the program's name. It needs nothing from the fixture; a test that
  // wants a log passes input or another path itself.
  static test::ProgramResult run(const std::vector<std::string>& arguments) {
    return test::run_program(VORLEN_LOGS_PATH, arguments);
  }
  // Takes the options by value because the command and the two paths are put in front of them:
  // {"--quiet"} becomes clean, input, output, --quiet.
  test::ProgramResult clean(std::vector<std::string> options) {
    options.insert(options.begin(), {"clean", input, output});
    return run(options);
  }
};

// Shared by the two tests below, which fill the message differently: the first leaves out the line
// end, the second includes it, since it appends the command list directly.
struct Refused {
  std::vector<std::string> arguments;
  std::string message;  // the first line of standard error
};

TEST_F(Conventions, MistakesGetOneLineThatSaysWhatWasMeant) {
  // The paths a and b are never created. Exit code 2 is still expected, so the command line has to
  // be judged before any file is looked for; a missing file would give 1. The word frobnicate
  // resembles no command and gets no suggestion, and --name must not swallow the option that
  // follows it as its value.
  const std::vector<Refused> cases = {
      {{"clen", "a", "b"}, "vorlen-logs: unknown command 'clen'; did you mean 'clean'?"},
      {{"organize", "a", "b"}, "vorlen-logs: unknown command 'organize'; did you mean 'organise'?"},
      {{"help", "clen"}, "vorlen-logs: unknown command 'clen'; did you mean 'clean'?"},
      {{"frobnicate"}, "vorlen-logs: unknown command 'frobnicate'"},
      {{}, "vorlen-logs: a command is required"},
      {{"clean", "a", "b", "--channel", "SAY"},
       "vorlen-logs: unknown option --channel; did you mean --channels?"},
      {{"clean", "--chan=SAY", "a", "b"},
       "vorlen-logs: unknown option --chan; did you mean --channels?"},
      {{"organise", "a", "b", "--parent"},
       "vorlen-logs: unknown option --parent; did you mean --parents?"},
      {{"--verison"}, "vorlen-logs: unknown option --verison; did you mean --version?"},
      {{"clean", "a", "b", "--name", "--replace-charname"},
       "vorlen-logs: --name needs a value (--name= gives an empty one)"},
      {{"clean", "a", "b", "--channels"},
       "vorlen-logs: --channels needs a value (--channels= gives an empty one)"},
      // The option parser's own messages carry the program's name too.
      {{"clean", "a"}, "vorlen-logs: OUTPUT is required"},
      {{"clean", "a", "b", "c"}, "vorlen-logs: The following argument was not expected: c"},
      {{"clean-files", "a"}, "vorlen-logs: --output-dir is required"},
  };
  for (const Refused& refused : cases) {
    const auto result = run(refused.arguments);
    // Code 2 means that the command line is wrong, code 1 that a file or folder could not be used.
    // Scripts tell the two apart by it.
    EXPECT_EQ(result.exit_code, 2) << testing::PrintToString(refused.arguments);
    // Cut at the first line end, because more lines may follow, such as the pointer to the help.
    // If there is no line end, find gives npos and the whole text is compared.
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), refused.message);
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(Conventions, NoCommandOrAnUnknownOneListsTheCommands) {
  // Compared character by character, so a new command, a reworded description or a changed column
  // has to be entered here as well. The literals that break in the middle of a sentence are joined
  // by the compiler into one output line.
  const std::string listing =
      "usage: vorlen-logs [--help] [--version] COMMAND [ARGS]\n\n"
      "Commands:\n"
      "  clean        Clean one log into one output file\n"
      "  clean-files  Clean several logs into one folder, each under its own file name\n"
      "  organise     File every line below a folder into one file per character and day, "
      "never changing a file that exists\n"
      "  search       Find lines in logs, folders of logs and organised archives, by their text, "
      "channel, speaker and time\n"
      "  scenes       List the scenes of a log: runs of lines without a long pause between them\n"
      "  follow       Clean each new line of a log as the game writes it, until Ctrl+C\n"
      "  merge        Merge the logs of several characters or computers into one log, each line "
      "once, in time order\n\n"
      "Run 'vorlen-logs help COMMAND' for the options of a command.\n";
  // A wrong word after help gets the same list as a wrong command, and so does a call with no
  // arguments at all.
  const std::vector<Refused> cases = {
      {{}, "vorlen-logs: a command is required\n"},
      {{"clen", "a", "b"}, "vorlen-logs: unknown command 'clen'; did you mean 'clean'?\n"},
      {{"help", "organize"}, "vorlen-logs: unknown command 'organize'; did you mean 'organise'?\n"},
      {{"frobnicate", "x"}, "vorlen-logs: unknown command 'frobnicate'\n"},
  };
  for (const Refused& refused : cases) {
    const auto result = run(refused.arguments);
    EXPECT_EQ(result.exit_code, 2) << testing::PrintToString(refused.arguments);
    // The whole of standard error is compared, so nothing may stand between the message and the
    // list or after it.
    EXPECT_EQ(result.err, refused.message + listing);
    EXPECT_EQ(result.out, "");
  }
  // A mistyped option is not a mistyped command: one line, no list.
  EXPECT_EQ(run({"clean", "a", "b", "--channel", "SAY"}).err.find("Commands:"), std::string::npos);
}

TEST_F(Conventions, UsageErrorsPointToTheHelpOfTheirCommand) {
  // A folder that exists, so that the clean-files and organise cases below are wrong in one option
  // value. Giving organise the same folder twice would be refused too, but with exit code 1; the
  // expected 2 means that the bad --name is noticed first.
  const std::string folder = dir.path().string();
  struct Case {
    std::vector<std::string> arguments;
    std::string command;  // whose help the second line names; empty: the program's
  };
  // The mistakes are of several kinds: a missing argument, an unknown option after help, a time
  // that cannot be read, an unknown word for --keep and a slash in a name. Each has to lead to the
  // help of the command it was made in. The last case names no command, so it leads to the general
  // help.
  const std::vector<Case> cases = {
      {{"clean", "a"}, "clean"},
      {{"help", "clean", "--chanels", "x"}, "clean"},
      {{"clean", input, output, "--from", "yesterday"}, "clean"},
      {{"clean-files", "--output-dir", folder, input, "--keep", "q"}, "clean-files"},
      {{"organise", folder, folder, "--name", "a/b"}, "organise"},
      {{"--verison"}, ""},
  };
  for (const Case& wrong : cases) {
    const auto result = run(wrong.arguments);
    EXPECT_EQ(result.exit_code, 2) << testing::PrintToString(wrong.arguments);
    // Everything after the first line, so an extra third line fails as well. Without any line end,
    // npos + 1 wraps to 0, the whole text is taken, and the comparison fails and shows it.
    const std::string second = result.err.substr(result.err.find('\n') + 1);
    EXPECT_EQ(second, wrong.command.empty()
                          ? "Run 'vorlen-logs help' for the commands and their options.\n"
                          : "Run 'vorlen-logs help " + wrong.command + "' for the options of " +
                                wrong.command + ".\n")
        << testing::PrintToString(wrong.arguments);
  }
}

TEST_F(Conventions, RefusedFilesSayWhatGetsPastThem) {
  // A proper input folder with one log in it, so that the organise cases which read it are refused
  // for their output alone.
  fs::create_directory(dir / "logs");
  fs::copy_file(input, dir / "logs/log_bob_1.txt");
  const std::string logs = (dir / "logs").string();
  // This path and the next are only names. The test never creates them, and the checks at the end
  // rely on that.
  const std::string missing = (dir / "missing").string();
  const std::string inside = (dir / "logs/old").string();
  struct Case {
    std::vector<std::string> arguments;
    std::string message;  // the whole of standard error
  };
  // The cases run in this order on the same folders. The one that makes the missing folder for a
  // while stands last, so that a folder left behind could not change the result of the cases that
  // need it absent.
  const std::vector<Case> cases = {
      {{"organise", logs, missing},
       missing + ": the output folder does not exist (create it, or add --parents)"},
      {{"organise", input, logs},
       input + ": the input is not a folder (organise reads every log below a folder: give the "
               "folder that holds it)"},
      // --parents was given: the refusal is another, and no hint points back to it.
      {{"organise", logs, inside, "--parents"},
       inside +
           ": the output folder is the input folder or lies inside it; choose an empty "
           "folder outside " +
           logs},
      {{"clean", input, missing + "/out.txt"},
       missing +
           "/out.txt: cannot create a file beside it to write into: No such file or "
           "directory (its folder " +
           missing + " does not exist: create it first)"},
      {{"clean", input, logs},
       logs + ": cannot open for writing: Is a directory (it is a folder: "
              "name a file inside it)"},
      // The output folder is made, and removed again as no file could be cleaned into it.
      {{"clean-files", "--output-dir", missing, (dir / "gone.txt").string()},
       (dir / "gone.txt").string() + ": does not exist"},
  };
  for (const Case& refused : cases) {
    const auto result = run(refused.arguments);
    EXPECT_EQ(result.exit_code, 1) << testing::PrintToString(refused.arguments);
    // An exact match, which also shows that these refusals end after one line: the pointer to the
    // help belongs to exit code 2.
    EXPECT_EQ(result.err, "vorlen-logs: " + refused.message + "\n");
    EXPECT_EQ(result.out, "");
  }
  // Covers both ways the folder could have come into being: through the refused organise, and
  // through clean-files, which has to remove what it made.
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_FALSE(fs::exists(inside));
  // The log was the input of several refused runs and must come out of them unchanged.
  EXPECT_EQ(read_file(input), conventions_log);
}

TEST_F(Conventions, EveryMessageOnStandardErrorNamesTheProgram) {
  // The calls end in different ways: bad values, missing files, an output equal to the input, and
  // one run that merely gets a warning. That is why the loop does not check the exit code.
  const std::vector<std::vector<std::string>> calls = {
      {"clean", input, output, "--channels", "WHISPER"},
      {"clean", (dir / "missing.txt").string(), output},
      {"clean", input, input},
      {"clean", input, output, "--system", "XP", "--channels", "SAY"},
      {"clean-files", "--output-dir", input + "/nowhere", input},
      {"organise", input, dir.path().string()},
      {"clean", "a", "b", "c"},
  };
  for (const auto& call : calls) {
    const auto result = run(call);
    // Stops the test here, since without any text there is no first line to judge.
    ASSERT_FALSE(result.err.empty()) << testing::PrintToString(call);
    std::istringstream lines(result.err);
    std::string first;
    std::getline(lines, first);
    // Just the first line carries the name. A usage error goes on with "Run 'vorlen-logs help
    // ...'", which has no such prefix.
    EXPECT_TRUE(first.starts_with("vorlen-logs: ")) << first;
  }
}

TEST_F(Conventions, HelpAndVersionHaveTheUsualSpellings) {
  const auto top = run({"help"});
  EXPECT_EQ(top.exit_code, 0);
  // A sample of the commands is enough here; the full list is compared word for word in the test
  // of unknown commands.
  for (const char* command : {"clean", "clean-files", "organise"}) {
    EXPECT_NE(top.out.find(command), std::string::npos) << command;
  }
  // Both spellings must print the same text, so checking the content of one covers the other.
  EXPECT_EQ(top.out, run({"--help"}).out);
  const auto clean_help = run({"help", "clean"});
  EXPECT_EQ(clean_help.exit_code, 0);
  EXPECT_EQ(clean_help.out, run({"clean", "--help"}).out);
  // The line ends inside these strings are part of the check: the first example has to follow its
  // heading directly, and the codes have to start their own lines.
  for (const char* part : {"--channels", "--quiet", "Examples:\n  vorlen-logs clean ",
                           "Exit codes:\n  0  done\n  1  ", "\n  2  the command line is wrong"}) {
    EXPECT_NE(clean_help.out.find(part), std::string::npos) << part;
  }
  EXPECT_NE(run({"organise", "--help"}).out.find("--parents"), std::string::npos);
  const auto version = run({"-V"});
  EXPECT_EQ(version.exit_code, 0);
  // The number itself is left open, so a new release does not break the test.
  EXPECT_TRUE(version.out.starts_with("vorlen-logs ")) << version.out;
  EXPECT_EQ(version.out, run({"--version"}).out);
}

TEST_F(Conventions, HelpWrapsToTheTerminalWidth) {
  for (const int width : {50, 80, 120}) {
    // Started through env, which sets COLUMNS for this one run and leaves the environment of the
    // test process alone.
    const auto result = test::run_program(
        "/usr/bin/env", {"COLUMNS=" + std::to_string(width), VORLEN_LOGS_PATH, "clean", "--help"});
    ASSERT_EQ(result.exit_code, 0);
    std::istringstream lines(result.out);
    std::size_t widest = 0;
    for (std::string line; std::getline(lines, line);) widest = std::max(widest, line.size());
    // Strictly narrower than the terminal: at 80 columns the longest line may have 79 characters.
    EXPECT_LT(widest, static_cast<std::size_t>(width)) << result.out;
    // The lower bound keeps a fixed narrow layout from passing. In whole numbers it is 37 for 50
    // columns, 60 for 80 and 90 for 120, so the widest line must have 38 to 49, 61 to 79 or 91 to
    // 119 characters.
    EXPECT_GT(widest, static_cast<std::size_t>(width) * 3 / 4) << "wraps far too early";
  }
}

TEST_F(Conventions, HelpCategoriesListsEveryCodeWithItsDescription) {
  const auto result = run({"clean", "--help-categories"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::istringstream lines(result.out);
  std::size_t count = 0;
  // The count goes up after each body, so inside the loop it is the row of the table and
  // afterwards the number of lines printed.
  for (std::string line; std::getline(lines, line); ++count) {
    // Stops before a surplus line would read past the end of the table.
    ASSERT_LT(count, test::expected_categories.size()) << line;
    const test::ExpectedCategory& category = test::expected_categories[count];
    // The descriptions line up two spaces after the longest code, R2_INVITE.
    std::string expected(category.code);
    // Nine characters of R2_INVITE and two spaces make 11. A shorter code is padded, but a longer
    // one would be cut, so this number has to grow with the longest code.
    expected.resize(11, ' ');
    EXPECT_EQ(line, expected + std::string(category.description));
  }
  // The loop notices lines too many or wrong; this notices lines that are missing.
  EXPECT_EQ(count, 32u);
  EXPECT_EQ(run({"clean-files", "--help-categories"}).out, result.out);
}

TEST_F(Conventions, ListsTakeSpacesRepeatsAndAll) {
  struct Case {
    std::vector<std::string> options;
    std::string kept;
  };
  // Repeated options add up, and case does not matter. The none case shows that an explicit choice
  // replaces the usual channels: SHOUT added to none gives HEY alone. With ZON and xp both chosen,
  // the log has just an XP line to offer. Kept parts are joined without the "* " of the log.
  const std::vector<Case> cases = {
      {{"--channels", "SAY, TELL"}, "You say: hi\npsst\n"},
      {{"--channels", "say ,tell"}, "You say: hi\npsst\n"},
      {{"--channels", "SAY", "--channels", "TELL"}, "You say: hi\npsst\n"},
      {{"--channels=none", "--channels=SHOUT"}, "HEY\n"},
      {{"--channels", "all", "--system", "all"}, "You say: hi\npsst\nHEY\n+10\n"},
      {{"--channels", "SYSTEM", "--system", "ZON", "--system", "xp"}, "+10\n"},
      {{"--channels", "SAY", "--keep", "channel", "--keep", "timestamp"},
       TS + "(SAY)You say: hi\n"},
  };
  for (const Case& c : cases) {
    const auto result = clean(c.options);
    EXPECT_EQ(result.exit_code, 0) << testing::PrintToString(c.options) << result.err;
    // All cases write to the same output, so the exact match also shows that each run replaced the
    // text of the one before.
    EXPECT_EQ(read_file(output), c.kept) << testing::PrintToString(c.options);
  }
}

TEST_F(Conventions, OptionsWithoutEffectAreSaidSoAndChangeNothing) {
  struct Case {
    std::vector<std::string> arguments;
    std::string warning;  // empty: none
  };
  // A folder of its own: the fixture's log must not be where clean-files writes.
  const std::string out_dir = (dir / "out").string();
  // The first four each lack the partner that the option depends on. The last two supply it and
  // must stay silent, so a warning that always appears would fail.
  const std::vector<Case> cases = {
      {{"clean", input, output, "--channels", "SAY", "--system", "XP"},
       "vorlen-logs: warning: --system has no effect: SYSTEM is not among the channels kept\n"},
      {{"clean", input, output, "--channels", "none", "--system", "XP"},
       "vorlen-logs: warning: --system has no effect: SYSTEM is not among the channels kept\n"},
      {{"clean", input, output, "--name", "Ann"},
       "vorlen-logs: warning: --name has no effect without --replace-charname\n"},
      {{"clean-files", "--output-dir", out_dir, "--name=Ann", (dir / "in/log_bob_1.txt").string()},
       "vorlen-logs: warning: --name has no effect without --replace-charname\n"},
      {{"clean", input, output, "--channels", "SAY,SYSTEM", "--system", "XP"}, ""},
      {{"clean", input, output, "--name", "Ann", "--replace-charname"}, ""},
  };
  // The cases hold nothing but paths, so these folders and the second log can be made now, as long
  // as it is before the first run.
  fs::create_directory(dir / "in");
  fs::create_directory(dir / "out");
  write_file(dir / "in/log_bob_1.txt", conventions_log);
  for (const Case& c : cases) {
    const auto result = run(c.arguments);
    // A warning does not make the run fail: the code stays 0 and the closing message still comes.
    EXPECT_EQ(result.exit_code, 0) << testing::PrintToString(c.arguments);
    EXPECT_EQ(result.err, c.warning);
    EXPECT_NE(result.out.find("Processing done!"), std::string::npos);
  }
}

TEST_F(Conventions, AnEmptyNameIsANameAndNeverTakesTheNextOption) {
  const auto result = clean({"--name=", "--replace-charname"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The space after "You" goes with it, so the line starts with "say". HEY contains no name and
  // stays as it was.
  EXPECT_EQ(read_file(output), "say: hi\nHEY\n");  // "You" became the empty name
  // An empty argument of its own counts as a value, unlike --name followed directly by another
  // option, which is refused.
  const auto spaced = clean({"--name", "", "--replace-charname"});
  EXPECT_EQ(spaced.exit_code, 0) << spaced.err;
  EXPECT_EQ(read_file(output), "say: hi\nHEY\n");
}

TEST_F(Conventions, QuietPrintsNothingButStillWorks) {
  const auto cleaned = clean({"--quiet"});
  EXPECT_EQ(cleaned.exit_code, 0);
  // Both streams are joined so that a single check covers them and prints whatever came out.
  EXPECT_EQ(cleaned.out + cleaned.err, "");
  EXPECT_EQ(read_file(output), "You say: hi\nHEY\n");
  // The folder in does not exist yet; clean-files makes it without being asked.
  const auto files = run({"clean-files", "-q", "--output-dir", (dir / "in").string(), input});
  EXPECT_EQ(files.exit_code, 0);
  EXPECT_EQ(files.out + files.err, "");
  EXPECT_EQ(read_file(dir / "in/log_bob_1.txt"), "You say: hi\nHEY\n");
  const auto missing = run(
      {"clean-files", "-q", "--output-dir", (dir / "in").string(), (dir / "gone.txt").string()});
  EXPECT_EQ(missing.exit_code, 1);  // errors still show
  EXPECT_NE(missing.err.find("does not exist"), std::string::npos);
  fs::create_directory(dir / "logs");
  fs::copy_file(input, dir / "logs/log_bob_1.txt");
  const auto organised =
      run({"organise", "--quiet", (dir / "logs").string(), (dir / "sorted").string(), "-p"});
  // The short -p has to work as --parents, because the folder sorted has not been made.
  EXPECT_EQ(organised.exit_code, 0) << organised.err;
  EXPECT_EQ(organised.out + organised.err, "");
  // The folder and file names come from the character in the log's file name and the day of its
  // lines.
  EXPECT_TRUE(fs::exists(dir / "sorted/bob/2023/01/log_bob_2023_01_15.log"));
}

TEST_F(Conventions, FoldersThatCannotServeAreNamed) {
  // organise given a file as its input
  fs::create_directory(dir / "sorted");
  // The output folder exists and is empty, which leaves the input as the one thing to refuse.
  const auto organise_file = run({"organise", input, (dir / "sorted").string()});
  EXPECT_EQ(organise_file.exit_code, 1);
  EXPECT_EQ(organise_file.err, "vorlen-logs: " + input +
                                   ": the input is not a folder (organise reads every log below "
                                   "a folder: give the folder that holds it)\n");
  EXPECT_EQ(organise_file.out, "");
  EXPECT_TRUE(fs::is_empty(dir / "sorted"));
  // clean-files into a folder below a file, or into a file
  const std::string below_file = input + "/cleaned";
  const auto files = run({"clean-files", "--output-dir", below_file, input});
  EXPECT_EQ(files.exit_code, 1);
  EXPECT_EQ(files.err,
            "vorlen-logs: " + below_file + ": cannot create the folder: Not a directory\n");
  // Here the path exists but is a file, which gets a message of its own instead of a failed
  // creation.
  const auto into_file = run({"clean-files", "--output-dir", input, input});
  EXPECT_EQ(into_file.exit_code, 1);
  EXPECT_EQ(into_file.err, "vorlen-logs: " + input + ": the output is not a folder\n");
  // The log was named as the output folder and must not have been overwritten.
  EXPECT_EQ(read_file(input), conventions_log);
}

TEST_F(Conventions, OrganiseParentsCreatesTheOutputOnlyForARunThatGoes) {
  fs::create_directory(dir / "logs");
  fs::copy_file(input, dir / "logs/log_bob_1.txt");
  // Three levels that do not exist, so --parents has to make the whole chain and not merely the
  // last folder.
  const fs::path deep = dir / "a/b/c";
  const auto without = run({"organise", (dir / "logs").string(), deep.string()});
  EXPECT_EQ(without.exit_code, 1);
  EXPECT_NE(without.err.find("the output folder does not exist"), std::string::npos);
  // A refused run leaves no folder behind: a missing input, an output inside the input.
  const auto refused = run({"organise", (dir / "gone").string(), deep.string(), "--parents"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find("the input folder does not exist"), std::string::npos);
  const auto inside =
      run({"organise", (dir / "logs").string(), (dir / "logs/x/y").string(), "--parents"});
  EXPECT_EQ(inside.exit_code, 1);
  EXPECT_NE(inside.err.find("lies inside it"), std::string::npos) << inside.err;
  // Looks at the topmost level, so even a partly made chain would be noticed, whether from the run
  // without --parents or from the refused one.
  EXPECT_FALSE(fs::exists(dir / "a"));
  EXPECT_FALSE(fs::exists(dir / "logs/x"));
  const auto made = run({"organise", (dir / "logs").string(), deep.string(), "--parents"});
  EXPECT_EQ(made.exit_code, 0) << made.err;
  // All lines share one character and one day, so they land in one file. It equals the input
  // exactly: organise sorts lines but does not clean them, and the TELL and SYSTEM lines are still
  // there.
  EXPECT_EQ(read_file(deep / "bob/2023/01/log_bob_2023_01_15.log"), conventions_log);
}

}  // namespace
}  // namespace vorlen
