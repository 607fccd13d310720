// A message the game wrote over several lines, through `vorlen-logs clean` and
// `clean-files`: its later lines, which have no timestamp, are kept or left out with
// its first line and written whole, in every format.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/line_ends.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

const std::string message_log =
    "2023/01/15 20:00:00 (SAY) * Ann says: first part\n"
    "and this is the second part\n"
    " @{FF00}and a coloured third * with You say: inside\n"
    "2023/01/15 20:01:00 (TELL) * Bob tells you: psst\n"
    "the rest of a tell (SAY)\n"
    "2023/01/15 20:02:00 (SAY/EMT) * Ann waves\n"
    "and smiles";

struct MessageRun {
  const char* what;
  // Put after "clean", the input and the output, so a row lists only what differs from a plain
  // run.
  std::vector<std::string> options;
  std::string expected;  // with "\n" for the platform's line end
  // The middle of the summary line: "Processing done! (5 lines kept out of 7 original lines)".
  const char* counts;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MessageRun; without it a failing row would be printed as raw bytes.
void PrintTo(const MessageRun& c, std::ostream* os) {
  *os << c.what;
}

class MessageLines : public testing::TestWithParam<MessageRun> {
 protected:
  // Declared before the two paths, since members are initialised in order of declaration and both
  // are built from it.
  test::TempDir dir;
  std::string input = (dir / "log_Dana_multi.txt").string();
  std::string output = (dir / "out.txt").string();
  void SetUp() override { test::write_file(input, message_log); }
};

TEST_P(MessageLines, TheRestOfAMessageGoesWithItsFirstLine) {
  const MessageRun& c = GetParam();
  std::vector<std::string> arguments = {"clean", input, output};
  arguments.insert(arguments.end(), c.options.begin(), c.options.end());
  const auto result = test::run_program(VORLEN_LOGS_PATH, arguments);
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, std::string("Processing done! (") + c.counts + " original lines)\n");
  std::string written = test::read_file(output);
  // An html page is cut down to what stands between its body tags, 7 being the length of "<body>"
  // and its line end: with the tag at 100 and "</body>" at 180, 73 characters from 107 on are
  // kept. The other formats have no such tag and are compared whole.
  if (const std::size_t body = written.find("<body>\n"); body != std::string::npos) {
    written = written.substr(body + 7, written.find("</body>") - body - 7);
  }
  EXPECT_EQ(written, test::as_written(c.expected));
}

const std::string first_colour = "#E03030";  // the first speaker's, on a light page

// The text rows end as the log does: no line end after "and smiles", but one after the TELL's
// second line, which another message follows. The bbcode, markdown and html rows end their last
// line too. A kept header stands only before a message's first line, --replace-charname leaves the
// "You say" inside a later line alone, and an emote's italics are opened and closed anew on each
// line.
INSTANTIATE_TEST_SUITE_P(
    Formats, MessageLines,
    testing::Values(
        MessageRun{"text",
                   {},
                   "Ann says: first part\nand this is the second part\n"
                   "and a coloured third * with You say: inside\nAnn waves\nand smiles",
                   "5 lines kept out of 7"},
        MessageRun{"text, header kept and names replaced",
                   {"--keep", "timestamp,channel", "--replace-charname", "--name", "dana"},
                   "2023/01/15 20:00:00 (SAY)Ann says: first part\nand this is the second part\n"
                   "and a coloured third * with You say: inside\n"
                   "2023/01/15 20:02:00 (SAY/EMT)Ann waves\nand smiles",
                   "5 lines kept out of 7"},
        MessageRun{"text, only TELL",
                   {"--channels", "TELL"},
                   "Bob tells you: psst\nthe rest of a tell (SAY)\n",
                   "2 lines kept out of 7"},
        MessageRun{"bbcode, colours kept",
                   {"--format", "bbcode", "--keep", "color"},
                   "Ann says: first part\nand this is the second part\n"
                   "[color=#FFFF00]and a coloured third * with You say: inside[/color]\n"
                   "Ann waves\nand smiles\n",
                   "5 lines kept out of 7"},
        MessageRun{
            "bbcode, speakers",
            {"--format", "bbcode", "--speakers", "color"},
            "[color=" + first_colour + "]Ann[/color] says: first part\n[color=" + first_colour +
                "]and this is the second part[/color]\n[color=" + first_colour +
                "]and a coloured third * with You say: inside[/color]\n[i][color=" + first_colour +
                "]Ann[/color] waves[/i]\n[i][color=" + first_colour + "]and smiles[/color][/i]\n",
            "5 lines kept out of 7"},
        MessageRun{"markdown, speakers",
                   {"--format", "markdown", "--speakers", "color"},
                   "**Ann** says: first part  \nand this is the second part  \n"
                   "and a coloured third \\* with You say: inside  \n_**Ann** waves_  \n"
                   "_and smiles_  \n",
                   "5 lines kept out of 7"},
        MessageRun{
            "html, speakers",
            {"--format", "html", "--speakers", "color"},
            "<p><span style=\"color:" + first_colour + "\">Ann</span> says: first part</p>\n" +
                "<p><span style=\"color:" + first_colour +
                "\">and this is the second part</span></p>\n" + "<p><span style=\"color:" +
                first_colour + "\">and a coloured third * with You say: inside</span></p>\n" +
                "<p><i><span style=\"color:" + first_colour + "\">Ann</span> waves</i></p>\n" +
                "<p><i><span style=\"color:" + first_colour + "\">and smiles</span></i></p>\n",
            "5 lines kept out of 7"}));

// Shares the fixture for its log and folder only: TEST_F gives it no parameter, so GetParam() must
// not be called here.
TEST_F(MessageLines, CleanFilesKeepsTheRestOfEachMessage) {
  const std::filesystem::path out_dir = dir / "cleaned";
  std::filesystem::create_directory(out_dir);
  const auto result = test::run_program(
      VORLEN_LOGS_PATH, {"clean-files", "--output-dir", out_dir.string(), input, "--quiet"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // The cleaned file takes the name of its input, and its text is that of the plain "text" row
  // above.
  EXPECT_EQ(test::read_file(out_dir / "log_Dana_multi.txt"),
            test::as_written("Ann says: first part\nand this is the second part\n"
                             "and a coloured third * with You say: inside\nAnn waves\nand smiles"));
}

}  // namespace
}  // namespace vorlen
