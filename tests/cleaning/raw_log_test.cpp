/*
 * Checks how a raw game log is told from a cleaned one. looks_like_raw_log_line judges one line by
 * its timestamp, its tag and the " * " marker behind the tag, and looks_like_raw_log applies the
 * same question to the first line of a source or file that is not blank. Lines are also sent
 * through LineCleaner to show that what it writes is not taken for raw, apart from messages that
 * themselves look like a raw head.
 */
#include "cleaning/raw_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaning/line_cleaner.h"
#include "string_source.h"
#include "support/expected_tables.h"
#include "support/log_lines.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

using test::StringSource;
using test::TempDir;
using test::write_file;

using test::TS;

// Lines as the game writes them.
const std::vector<std::string> raw_lines = {
    TS + "(SAY) * You say: hello\n",
    TS + "(SYSTEM/R2_INVITE) * Ann invites you to her group.\n",
    TS + "(SAY/EMT) * @{FF00}[G]Ann@{FFFF} waves.\n",
    TS + "(TELL) * Ann tells you: {:EN:good morning}@{ bonjour\n",
    TS + "(GUILD) * Bj\xC3\xB6rn says: caf\xE9 * ok\r\n",
    TS + "(UNIVERSE) * You say: a) * b (c) * d",
    TS + "(SAY) * Ann says: (c) * d\n",
    "1999/12/31 23:59:59 (SYSTEM/ZON) * You enter Vorlen\n",
};

TEST(LooksLikeRawLogLine, EveryRawLineOfTheGame) {
  // The samples end in a line feed, in CR LF or in nothing, and one message holds ") * " again
  // after the real marker.
  for (const std::string& line : raw_lines) EXPECT_TRUE(looks_like_raw_log_line(line)) << line;
}

TEST(LooksLikeRawLogLine, OtherLines) {
  // Most entries alter a raw line in a single respect, so each shows one condition that is enough
  // to refuse it.
  for (const std::string& line : std::vector<std::string>{
           "", "hello", "2023/01/15", TS, TS + "(SAY)You say: hi",  // cleaned, head kept
           TS + "You say: a * b",                                   // no ")" before the marker
           "2023-01-15 12:34:56 (SAY) * hi",                        // not the game's date
           "x2023/01/15 12:34:56 (SAY) * hi",                       // date not at the head
           TS + "(SAY) *hi",                                        // no space after "*"
           "2023/01/15 12:34:5 (SAY) * hi",                         // timestamp too short
           "2023/01/15 12:34:56 Ann: (SAY) * hi",                   // no tag at 20
           TS + "(" + std::string(18, 'A') + ") * hi",              // marker at 40
       }) {
    EXPECT_FALSE(looks_like_raw_log_line(line)) << line;
  }
  // The tag opens at 20, 17 letters fill 21 to 37, the bracket closes at 38 and the marker starts
  // at 39, the last place allowed. One letter more puts it at 40, which is refused above.
  EXPECT_TRUE(looks_like_raw_log_line(TS + "(" + std::string(17, 'A') + ") * hi"));  // at 39
  // At character 39, byte 40: positions count characters.
  EXPECT_TRUE(looks_like_raw_log_line(TS + "(" + std::string(16, 'A') + "\xC3\xA9) * hi"));
}

// Whatever the flags, a cleaned line of a real log never looks raw.
TEST(LooksLikeRawLogLine, NoCleanedLineUnderAnyOfThe128FlagSets) {
  const auto& flags = test::expected_flags;
  // Each number from 0 to 127 is one choice of the seven flags, bit i standing for flag i: 5 sets
  // flags 0 and 2.
  for (unsigned set = 0; set < (1u << flags.size()); ++set) {
    CleaningOptions options = CleaningOptions::initial();
    options.charname = "ann";
    for (std::size_t i = 0; i < flags.size(); ++i) {
      // The table holds pointers to members, so one loop can set every flag without naming it.
      options.*(flags[i].value) = ((set >> i) & 1u) != 0;
    }
    const LineCleaner cleaner(options);
    for (const std::string& line : raw_lines) {
      const std::string cleaned = cleaner.clean(line);
      EXPECT_FALSE(looks_like_raw_log_line(cleaned)) << "flags " << set << ": " << cleaned;
    }
  }
}

// The one way a cleaned line keeps the head: the message itself begins with one.
TEST(LooksLikeRawLogLine, AMessageThatBeginsLikeARawLineStaysOne) {
  CleaningOptions options = CleaningOptions::initial();
  options.keep_timestamp = true;
  options.keep_channel = true;
  // The cleaner drops the first marker and keeps the message " * hi". Behind the kept timestamp
  // and tag, that message supplies a marker again, so the result reads as raw.
  EXPECT_TRUE(looks_like_raw_log_line(LineCleaner(options).clean(TS + "(SAY) *  * hi\n")));
  // Here the outer head is removed and the quoted line, complete with its own head, is what
  // remains.
  EXPECT_TRUE(looks_like_raw_log_line(
      LineCleaner(CleaningOptions::initial()).clean(TS + "(SAY) * " + TS + "(SAY) * quoted\n")));
  options.keep_channel = false;
  // Without the channel, the "(x)" that opens the message lands right after the timestamp, where a
  // tag would be.
  EXPECT_TRUE(looks_like_raw_log_line(LineCleaner(options).clean(TS + "(SAY) * (x) * hi\n")));
}

struct FileCase {
  const char* what;
  std::string content;
  bool raw;
};

TEST(LooksLikeRawLog, DecidesOnTheFirstNonEmptyLine) {
  // Blank lines are passed over, but spaces in front of text are not: "  " before a raw line makes
  // the answer false. A raw second line does not count once a cleaned line has come first.
  const std::vector<FileCase> cases = {
      {"empty file", "", false},
      {"only line ends and blanks", "\n\r\n  \t\n \r", false},
      {"a raw log", raw_lines[0] + raw_lines[1], true},
      {"a raw line without a line end", raw_lines[5], true},
      {"blank lines before a raw line", "\r\n \n\t\r" + raw_lines[1], true},
      {"a cleaned file", "You say: hello\n" + raw_lines[0], false},
      {"a cleaned file with timestamps", TS + "(SAY)You say: hello\n", false},
      {"a raw line after spaces", "  " + raw_lines[0], false},
      {"one long raw line", TS + "(SAY) * " + std::string(100000, 'x'), true},
      {"one long other line", std::string(100000, 'x') + "\n" + raw_lines[0], false},
  };
  for (const FileCase& c : cases) {
    // Reads of 1 and 7 bytes split timestamps and line ends between reads, while 1 << 20 is more
    // than the longest content here and gives it whole. The answer must not depend on this.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
      StringSource source(c.content, chunk);
      EXPECT_EQ(looks_like_raw_log(source), c.raw) << c.what << ", read " << chunk << " at a time";
    }
  }
}

TEST(LooksLikeRawLog, AFileByItsPath) {
  TempDir dir;
  write_file(dir / "raw.txt", raw_lines[2]);
  write_file(dir / "clean.txt", "Ann waves.\n");
  EXPECT_TRUE(looks_like_raw_log(dir / "raw.txt"));
  EXPECT_FALSE(looks_like_raw_log(dir / "clean.txt"));
  // A missing file and a directory give false, the same answer as for a file that is not raw,
  // instead of an exception.
  EXPECT_FALSE(looks_like_raw_log(dir / "missing.txt"));
  EXPECT_FALSE(looks_like_raw_log(dir.path()));
}

}  // namespace
}  // namespace vorlen
