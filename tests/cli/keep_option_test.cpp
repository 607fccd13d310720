// --keep adds to what is kept by default (the translated text, as the window's
// toggles start), and "none" in the list starts from nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_lines.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

using test::read_file;
using test::TempDir;
using test::TS;
using test::write_file;

// A coloured, translated line: every part that --keep names is in it.
const std::string translated_line =
    TS + "(SAY) * @{F00F}Mira@{FFFF} says: {:fr:bonsoir}@{Wgood evening\n";

struct KeepCase {
  // Added after the fixed arguments of both commands, so that one case tests clean and clean-files
  // alike.
  std::vector<std::string> options;
  std::string cleaned;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in KeepCase's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const KeepCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.options);
}

class KeepList : public testing::TestWithParam<KeepCase> {
 protected:
  TempDir dir;
  std::string input = (dir / "log_Mira.txt").string();
  void SetUp() override { write_file(input, translated_line); }
};

TEST_P(KeepList, CleanKeepsTheDefaultAndWhatTheListAdds) {
  const std::string output = (dir / "out.txt").string();
  std::vector<std::string> arguments = {"clean", input, output, "--quiet"};
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  const auto result = test::run_program(VORLEN_LOGS_PATH, arguments);
  // Stops here on a failed run, since there would be no output worth comparing.
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_file(output), GetParam().cleaned);
}

TEST_P(KeepList, CleanFilesReadsTheListAlike) {
  // The out folder is not made beforehand: the run has to create it.
  std::vector<std::string> files = {"clean-files", "--output-dir", (dir / "out").string(),
                                    "--quiet", input};
  files.insert(files.end(), GetParam().options.begin(), GetParam().options.end());
  const auto many = test::run_program(VORLEN_LOGS_PATH, files);
  ASSERT_EQ(many.exit_code, 0) << many.err;
  EXPECT_EQ(read_file(dir / "out/log_Mira.txt"), GetParam().cleaned);
}

// A none drops all that was gathered before it, the default included, and what follows is added to
// nothing: color,none,lang-flag gives only :fr:, and the same holds across repeated --keep
// options. Without none the default stays, so original gives both texts, bonsoir and good evening,
// with no space between them. The NONE case and the one with a space after its comma show that
// neither letter case nor that space matters.
INSTANTIATE_TEST_SUITE_P(
    Lists, KeepList,
    testing::Values(KeepCase{{}, "Mira says: good evening\n"},
                    KeepCase{{"--keep", "color"}, "@{F00F}Mira@{FFFF} says: good evening\n"},
                    KeepCase{{"--keep", "timestamp, channel"},
                             TS + "(SAY)Mira says: good evening\n"},
                    KeepCase{{"--keep", "original"}, "Mira says: bonsoirgood evening\n"},
                    KeepCase{{"--keep", "translated"}, "Mira says: good evening\n"},
                    KeepCase{{"--keep", "none,original"}, "Mira says: bonsoir\n"},
                    KeepCase{{"--keep", "NONE"}, "Mira says: \n"},
                    KeepCase{{"--keep", "color,none,lang-flag"}, "Mira says: :fr:\n"},
                    KeepCase{{"--keep", "color", "--keep", "none"}, "Mira says: \n"},
                    KeepCase{{"--keep", "none", "--keep", "timestamp"}, TS + "Mira says: \n"},
                    KeepCase{{"--keep", "all"},
                             TS + "(SAY)@{F00F}Mira@{FFFF} says: :fr:bonsoirgood evening\n"}));

TEST(KeepHelp, SaysTheListAddsToTheDefault) {
  for (const char* command : {"clean", "clean-files", "follow"}) {
    const auto help = test::run_program(VORLEN_LOGS_PATH, {"help", command});
    EXPECT_EQ(help.exit_code, 0) << command;
    std::string flat;  // the help wrapped to a terminal's width, joined into one line
    for (char c : help.out) {
      if (c == '\n' || c == ' ') {
        // A run of spaces and line ends becomes one space, and none is put at the start, so
        // "besides the", a line end and an indented "default" join as "besides the default". The
        // phrases below are then found wherever the help was wrapped.
        if (!flat.empty() && flat.back() != ' ') flat += ' ';
      } else {
        flat += c;
      }
    }
    EXPECT_NE(flat.find("besides the default (translated)"), std::string::npos) << help.out;
    EXPECT_NE(flat.find("none,original keeps the original text in place of the translated one"),
              std::string::npos)
        << help.out;
  }
}

}  // namespace
}  // namespace vorlen
