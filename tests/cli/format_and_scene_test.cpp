// clean and clean-files with an output format, a scene, and standard streams,
// through the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

using test::read_file;
using test::run_program;
using test::TempDir;
using test::write_file;

// Runs the built program on a short chat log and checks its exit code, its standard streams and
// the file it writes. The fixture puts the log into a temporary folder before a test starts, and
// the tests vary the output format, the time range, the searched words and where input and output
// are. The log has four lines but three messages, since its third line has no time of its own; the
// expected counts are of lines.
const std::string scene_log =
    "2023/01/15 23:59:00 (SAY) * @{F00F}Ann@{FFFF} says: <hi> [b]*x*\n"
    "2023/01/16 00:00:30 (SAY) * Bob says: midnight\n"
    "and more\n"
    "2023/01/16 00:10:00 (SAY) * Bob says: later\n";

class FormatAndScene : public testing::Test {
 protected:
  // Declared before input and output, whose initialisers use it: members are built in the order of
  // declaration.
  TempDir dir;
  std::string input = (dir / "log_Ann_scene.txt").string();
  std::string output = (dir / "out.txt").string();
  void SetUp() override { write_file(input, scene_log); }
  test::ProgramResult run(std::vector<std::string> arguments) {
    return run_program(VORLEN_LOGS_PATH, arguments);
  }
};

TEST_F(FormatAndScene, EachFormatWritesTheKeptLines) {
  struct Case {
    std::string format;
    std::string expected;
  };
  // In the BBCode text the bytes E2 80 8B are a zero-width space in UTF-8, which keeps [b] from
  // being a tag. The literal is split there because the b after \x8B would be read as another hex
  // digit. In Markdown, two spaces at a line's end make a line break.
  const Case cases[] = {
      {"text", "@{F00F}Ann@{FFFF} says: <hi> [b]*x*\n"},
      {"bbcode",
       "[color=#FF0000]Ann[/color][color=#FFFFFF] says: <hi> [\xE2\x80\x8B"
       "b]*x*[/color]\n"},
      {"markdown", "Ann says: \\<hi\\> \\[b\\]\\*x\\*  \n"},
  };
  for (const Case& c : cases) {
    // --to without seconds still takes in the line at 23:59:00; the next message, at 00:00:30 the
    // day after, falls outside, so one line is left.
    const auto result = run({"clean", input, output, "--keep", "color", "--format", c.format,
                             "--to", "2023/01/15 23:59"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "Processing done! (1 lines kept out of 4 original lines)\n");
    EXPECT_EQ(read_file(output), c.expected) << c.format;
  }
  const auto html = run({"clean", input, output, "--keep", "color", "--format", "html",
                         "--html-theme", "dark", "--to", "2023/01/15 23:59"});
  EXPECT_EQ(html.exit_code, 0) << html.err;
  const std::string page = read_file(output);
  EXPECT_NE(page.find("<title>log_Ann_scene.txt</title>"), std::string::npos) << page;
  EXPECT_NE(page.find("<span style=\"color:#FF0000\">Ann</span>"), std::string::npos) << page;
  EXPECT_NE(page.find("&lt;hi&gt;"), std::string::npos) << page;
  EXPECT_EQ(page.find("<hi>"), std::string::npos) << page;
}

TEST_F(FormatAndScene, RangeAndWordsCombine) {
  const auto result =
      run({"clean", input, output, "--from", "2023/01/16 00:00", "--to", "2023/01/16 00:05:00",
           "--contains", "MIDNIGHT", "--contains", "more", "--channels", "none"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // "and more" continues the message before it, in the range, and holds a word: it is
  // written whole, as message text.
  EXPECT_EQ(read_file(output), "Bob says: midnight\nand more\n");
  EXPECT_EQ(result.out, "Processing done! (2 lines kept out of 4 original lines)\n");
}

TEST_F(FormatAndScene, RefusedRangeOrTimeWritesNothing) {
  write_file(output, "kept as it was");
  // The last command's output folder is the input's own folder, so a run that went on would aim at
  // the input itself; that is why the input is compared too.
  const std::vector<std::vector<std::string>> refused = {
      {"clean", input, output, "--from", "2023/01/16", "--to", "2023/01/15"},
      {"clean", input, output, "--from", "yesterday"},
      {"clean", input, output, "--format", "pdf"},
      {"clean-files", "--output-dir", dir.path().string(), input, "--from", "2023/01/16 10:00",
       "--to", "2023/01/16 09:00"},
  };
  for (const auto& arguments : refused) {
    const auto result = run(arguments);
    EXPECT_EQ(result.exit_code, 2) << arguments[3];
    EXPECT_FALSE(result.err.empty());
    EXPECT_EQ(read_file(output), "kept as it was");
    EXPECT_EQ(read_file(input), scene_log);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            2);
}

TEST_F(FormatAndScene, DashWritesToStandardOutputAndReadsStandardInput) {
  // With the cleaned text on standard output, the report moves to standard error, so the two don't
  // mix.
  const auto out = run({"clean", input, "-", "--format", "bbcode", "--from", "2023/01/16"});
  EXPECT_EQ(out.exit_code, 0) << out.err;
  // "and more" goes with its message's kept (SAY) line.
  EXPECT_EQ(out.out, "Bob says: midnight\nand more\nBob says: later\n");
  EXPECT_EQ(out.err, "Processing done! (3 lines kept out of 4 original lines)\n");

  const std::string command = std::string("exec '") + VORLEN_LOGS_PATH + "' clean - '" + output +
                              "' --contains later < '" + input + "'";
  const auto in = run_program("/bin/sh", {"-c", command});
  EXPECT_EQ(in.exit_code, 0) << in.err;
  EXPECT_EQ(read_file(output), "Bob says: later\n");

  // printf gets a backslash and an n here and turns them into the line end. The pipeline's exit
  // code is that of its last command, the program.
  const std::string both = std::string("printf '2023/01/15 10:00:00 (SAY) * A says: x\\n' | '") +
                           VORLEN_LOGS_PATH + "' clean - - --format markdown";
  const auto piped = run_program("/bin/sh", {"-c", both});
  EXPECT_EQ(piped.exit_code, 0) << piped.err;
  EXPECT_EQ(piped.out, "A says: x  \n");
}

TEST_F(FormatAndScene, CleanFilesKeepsEachFileName) {
  const std::string out_dir = (dir / "cleaned").string();
  std::filesystem::create_directory(out_dir);
  const auto result = run({"clean-files", "--output-dir", out_dir, input, "--format", "html"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const std::string page = read_file(std::filesystem::path(out_dir) / "log_Ann_scene.txt");
  // Searching backwards from position 0 can match only at the start, so this asks whether the page
  // begins with the doctype.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << page;
  EXPECT_NE(page.find("later"), std::string::npos);
}

}  // namespace
}  // namespace vorlen
