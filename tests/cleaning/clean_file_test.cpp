/*
 * Runs clean_file() on small logs in a fresh folder and compares the output bytes, the counts and
 * the errors. The fixture writes sample_log as the input before each test; a test then changes
 * options or files and makes its run. The table of failures builds on the same fixture, so its
 * rows also check that the input kept its bytes. A last group cleans one large log in memory along
 * two routes that must agree.
 */
#include "cleaning/clean_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "cleaning/log_files.h"
#include "string_source.h"
#include "support/line_ends.h"
#include "support/log_lines.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::as_written;
using test::read_file;
using test::TempDir;
using test::write_file;

using test::TS;
using test::TwiceReadSource;

// Six lines, of which the initial options keep four: the TELL and SYSTEM/XP lines are dropped. The
// last line has no line end, a colour code around the name and a byte that is not valid UTF-8,
// which must reach the output unchanged.
const std::string sample_log = TS + "(SAY) * You say: hello\r\n" +           //
                               TS + "(TELL) * Ann tells you: psst\r\n" +     //
                               TS + "(SAY/EMT) * You wave.\r\n" +            //
                               TS + "(SYSTEM/XP) * You gain 10 XP\r\n" +     //
                               TS + "(SYSTEM/ZON) * You enter Vorlen\r\n" +  //
                               TS + "(SAY) * @{FF00}Ann@{FFFF} says: h\xE9llo";

class CleanFile : public testing::Test {
 protected:
  TempDir dir;
  fs::path input = dir / "log_Bob_2023.txt";
  fs::path output = dir / "out.txt";
  CleaningOptions options = CleaningOptions::initial();

  void SetUp() override { write_file(input, sample_log); }

  void expect_input_intact() { EXPECT_EQ(read_file(input), sample_log); }
};

TEST_F(CleanFile, CleansKeptLinesAndCountsThem) {
  options.replace_charname = true;
  // Given in small letters and expected as "Bob" in the output. Only the name is put in place of
  // "You"; the verb stays, hence "Bob say".
  options.charname = "bob";
  const CleanResult result = clean_file(input, output, options);
  ASSERT_TRUE(result.ok()) << result.error->what();
  EXPECT_EQ(result.counts.orig_lines, 6u);
  EXPECT_EQ(result.counts.filtered_lines, 4u);
  EXPECT_EQ(read_file(output),
            as_written("Bob say: hello\nBob wave.\nYou enter Vorlen\nAnn says: h\xE9llo"));
  EXPECT_EQ(processing_done_text(result.counts),
            "Processing done! (4 lines kept out of 6 original lines)");
  expect_input_intact();
}

TEST_F(CleanFile, EmptyInputGivesEmptyOutputAndZeroCounts) {
  write_file(input, "");
  // Old content is put there so that an empty output proves the file was replaced and not merely
  // left alone.
  write_file(output, "old content");
  const CleanResult result = clean_file(input, output, options);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(read_file(output), "");
  EXPECT_EQ(processing_done_text(result.counts),
            "Processing done! (0 lines kept out of 0 original lines)");
}

TEST_F(CleanFile, OutputEmptiedWhenNoLineIsKept) {
  write_file(output, "old content that is longer than the new");
  // Switches every channel off before one is switched on, so the SAY line below has nothing that
  // keeps it.
  options.chan_toggle = {};
  options.chan_toggle[5] = true;  // TELL
  write_file(input, TS + "(SAY) * hi\n");
  const CleanResult result = clean_file(input, output, options);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.counts.filtered_lines, 0u);
  EXPECT_EQ(read_file(output), "");
}

TEST_F(CleanFile, KeptLineCleanedToNothingStillCounts) {
  // Nothing but spaces follows the asterisk, so the line is cleaned to nothing. It counts as kept
  // but writes no empty line: two lines counted, one in the output.
  write_file(input, TS + "(SAY) *   \n" + TS + "(SAY) * hi\n");
  const CleanResult result = clean_file(input, output, options);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.counts.filtered_lines, 2u);
  EXPECT_EQ(read_file(output), as_written("hi\n"));
}

TEST_F(CleanFile, StartedIsToldOnceBothFilesAreOpen) {
  struct Observer : CleanRunObserver {
    int started_calls = 0;
    void started() override { ++started_calls; }
  } observer;
  ASSERT_TRUE(clean_file(input, output, options, &observer).ok());
  EXPECT_EQ(observer.started_calls, 1);
  // The input cannot be opened here, so started() must not be called again and the count stays at
  // 1.
  EXPECT_FALSE(clean_file(dir / "missing.txt", output, options, &observer).ok());
  EXPECT_EQ(observer.started_calls, 1);
}

// However the output path names the input, the input is never emptied.
TEST_F(CleanFile, RefusesTheInputFileAsOutputHoweverSpelled) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
  fs::create_directory(dir / "a");
  const fs::path log = dir / "a" / "log.txt";
  write_file(log, sample_log);
  fs::create_symlink(log, dir / "link.txt");
  fs::create_hard_link(log, dir / "hard.txt");
  // The same file under four names: as it is, by way of "..", through a symbolic link and as a
  // hard link. Resolving the path settles the first three, but a hard link is a full name of its
  // own and is found only by comparing the files themselves.
  const fs::path spellings[] = {log, dir / "a" / ".." / "a" / "log.txt", dir / "link.txt",
                                dir / "hard.txt"};
  for (const fs::path& same : spellings) {
    const CleanResult result = clean_file(log, same, options);
    ASSERT_FALSE(result.ok()) << same;
    // The error gives the output path as the caller spelled it, not the path it resolves to.
    EXPECT_EQ(result.error->path(), same.string());
    EXPECT_NE(result.error->reason().find("input file itself"), std::string::npos);
    EXPECT_EQ(read_file(log), sample_log) << same;
  }
}

// One row of the table of failures: the two paths to run with, the path the error must name, and a
// piece of text its reason must contain.
struct FailureCase {
  const char* what;
  std::string input;   // relative to the test folder, or absolute
  std::string output;  // likewise
  std::string failing_path;
  std::string reason;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's label in its messages;
// without it the row would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.what;
}

// Inherits the fixture's files and options, so a row needs to name only the paths that make it
// fail.
class CleanFileFailures : public CleanFile, public testing::WithParamInterface<FailureCase> {};

TEST_P(CleanFileFailures, NameTheFileAndTheReason) {
#ifdef _WIN32
  GTEST_SKIP() << "checks POSIX paths and error texts";
#endif
  const FailureCase& c = GetParam();
  fs::create_directory(dir / "folder");
  auto place = [&](const std::string& p) {
    // An empty path is passed on empty, since joining it to the test folder would name that folder
    // instead. An absolute path such as /dev/full is taken as it stands.
    return p.empty() || p[0] == '/' ? fs::path(p) : dir / p;
  };
  const CleanResult result = clean_file(place(c.input), place(c.output), options);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error->path(), place(c.failing_path).string());
  EXPECT_NE(result.error->reason().find(c.reason), std::string::npos) << result.error->reason();
  expect_input_intact();
  // A run whose output folder is missing must fail without creating that folder.
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// The search for the reason heeds case: an input folder is reported with "is a directory", an
// output folder with "Is a directory". /dev/full can be opened but refuses each write for lack of
// space, so that row fails while writing and not while opening.
INSTANTIATE_TEST_SUITE_P(
    Paths, CleanFileFailures,
    testing::Values(
        FailureCase{"missing input", "missing.txt", "out.txt", "missing.txt",
                    "No such file or directory"},
        FailureCase{"empty input", "", "out.txt", "", "No such file or directory"},
        FailureCase{"input is a folder", "folder", "out.txt", "folder", "is a directory"},
        FailureCase{"output in a missing folder", "log_Bob_2023.txt", "missing/out.txt",
                    "missing/out.txt", "No such file or directory"},
        FailureCase{"empty output", "log_Bob_2023.txt", "", "", "No such file or directory"},
        FailureCase{"output is a folder", "log_Bob_2023.txt", "folder", "folder", "Is a directory"},
        FailureCase{"disk full", "log_Bob_2023.txt", "/dev/full", "/dev/full",
                    "No space left on device"}));

// A log of several blocks of lines, with every kind of line end, a line longer than
// a block and no line end at the end: cleaned in large blocks on two threads, its
// speakers met on a first reading, it must give what a run gives in small blocks on
// one thread, learning its speakers as they come (a run with a limit of kept lines),
// speakers and hidden names included.
TEST(CleanInBlocks, GiveTheSameBytesAndCountsOnTwoThreadsAsOnOne) {
  // The line ends are mixed on purpose: \r\n, \n and a lone \r. The line without a timestamp and
  // the empty one check that both routes treat such lines alike.
  const std::string lines[] = {
      TS + "(SAY) * You say: hello\r\n",
      TS + "(SAY) * @{FFFF88}Ann@{FFFF} says: <b>&amp; héllo\n",
      TS + "(TELL) * Ann tells you: psst\r",
      TS + "(SAY/EMT) * You wave.\n",
      TS + "(SYSTEM/ZON) * You enter the market\r\n",
      TS + "(SHOUT) * Bob shouts: [Common] over here, Ann! (Ici !)\n",
      "a line without a timestamp\n",
      "\n",
      TS + "(SAY) * Dana says: Bob and Zed, this is Dana\n",
      TS + "(SAY) * Bob says: a\ttab, a \x7F, a \xC2\x85 and an @ or @{ffff}\n",
      TS + "(SAY) * \n",
      TS + "(SHOUT) * Ann shouts: @{F80F}in colour\n",
  };
  // Names Cleo long before she speaks, which matters for the anonymised rows: the name must be
  // hidden here although its speaker is met only much later.
  std::string log = TS + "(SAY) * Zed says: has anyone seen Cleo?\n";
  // Grows the log by size and not by number of lines: 4 << 19 is 2,097,152 bytes, or 2 MiB.
  for (int i = 0; log.size() < (std::size_t{4} << 19); ++i) {
    log += lines[i % std::size(lines)];
    // Adds 716,800 letters in a single line, so that one line has to be carried across the edge of
    // a block.
    if (i == 5000) log += TS + "(SAY) * You say: " + std::string(700 * 1024, 'z') + "\n";
    if (i == 10000) log += TS + "(SAY) * Cleo says: here I am\n";
    // One block holds bytes that are not UTF-8, one of them where the timestamp is
    // cut by characters; the others are valid throughout.
    if (i == 12000) log += TS.substr(0, 19) + "\xE9(SAY) * Ann says: h\xE9llo\n";
  }
  // The log ends without a line end, so the last line must be noticed at the end of the input.
  log += TS + "(SAY) * You say: the end";

  // The text in what is more than a label: its ending switches on further options in the loop
  // below, so renaming a row can change what it tests.
  struct Case {
    const char* what;
    OutputFormat format;
    bool keep_color;
    bool keep_all;
    SpeakerStyle speakers;
    bool anonymise;
  };
  const Case cases[] = {
      {"text", OutputFormat::text, false, false, SpeakerStyle::plain, false},
      {"text, all kept", OutputFormat::text, true, true, SpeakerStyle::plain, false},
      {"text, channel kept", OutputFormat::text, false, false, SpeakerStyle::plain, false},
      {"html", OutputFormat::html, true, false, SpeakerStyle::plain, false},
      {"html, colours dropped", OutputFormat::html, false, false, SpeakerStyle::plain, false},
      {"bbcode, all kept", OutputFormat::bbcode, true, true, SpeakerStyle::plain, false},
      {"html, all kept, a name not UTF-8", OutputFormat::html, true, true, SpeakerStyle::plain,
       false},
      {"markdown", OutputFormat::markdown, false, false, SpeakerStyle::plain, false},
      {"html, speakers", OutputFormat::html, true, false, SpeakerStyle::color, false},
      {"html, all kept, a name with markup", OutputFormat::html, true, true, SpeakerStyle::plain,
       false},
      {"html, speakers, an alias", OutputFormat::html, false, false, SpeakerStyle::color, false},
      {"bbcode, speakers, anonymised", OutputFormat::bbcode, false, true, SpeakerStyle::color,
       true},
      {"text, anonymised", OutputFormat::text, false, true, SpeakerStyle::plain, true},
      {"markdown, an alias", OutputFormat::markdown, false, false, SpeakerStyle::color, false},
  };
  for (const Case& c : cases) {
    CleaningOptions options = CleaningOptions::initial();
    options.output.format = c.format;
    options.output.speakers = c.speakers;
    options.keep_color = c.keep_color;
    options.names.anonymise = c.anonymise;
    if (c.keep_all) {
      options.chan_toggle.fill(true);
      options.sys_toggle.fill(true);
      options.keep_timestamp = options.keep_channel = true;
      options.replace_charname = true;
      options.charname = "Dana";
    }
    // Two rows end this way. The html row gets an alias with <, & and >, which have a meaning in
    // HTML, and the markdown row gets a plain one. The key is in small letters while the log has
    // "Bob".
    if (std::string_view(c.what).ends_with("alias")) {
      options.names.aliases = {{"bob", c.format == OutputFormat::html ? "<B & B>" : "B."}};
    }
    // This and the next line replace the name "Dana" set for rows that keep everything, so they
    // must come after that block.
    if (std::string_view(c.what).ends_with("with markup")) options.charname = "D<a>&na";
    if (std::string_view(c.what).ends_with("not UTF-8")) options.charname = "D\xE9na";
    // The timestamp alone is cut, by characters.
    if (std::string_view(c.what).ends_with("channel kept")) options.keep_channel = true;
    std::string in_blocks;
    std::string in_order;
    TwiceReadSource first(log);
    TwiceReadSource second(log, 4099);
    const CleanResult blocks =
        clean_to_memory({first, "log.txt", std::nullopt, 0}, in_blocks, options, 0);
    // UINT64_MAX is a limit of kept lines that no log reaches: it cuts nothing off but makes the
    // run take the one-thread route. The 0 above sets no limit and leaves the run free to work in
    // blocks.
    const CleanResult one_thread =
        clean_to_memory({second, "log.txt", std::nullopt, 0}, in_order, options, UINT64_MAX);
    ASSERT_TRUE(blocks.ok() && one_thread.ok()) << c.what;
    EXPECT_EQ(blocks.counts.orig_lines, one_thread.counts.orig_lines) << c.what;
    EXPECT_EQ(blocks.counts.filtered_lines, one_thread.counts.filtered_lines) << c.what;
    // Guards the comparison below, as two outputs that are both nearly empty would agree without
    // proving much.
    EXPECT_GT(blocks.counts.filtered_lines, 5000u) << c.what;
    // Compared inside EXPECT_TRUE so that a failure prints the row's label and not two very long
    // texts.
    EXPECT_TRUE(in_blocks == in_order) << c.what;
    if (c.anonymise) {
      // Cleo is hidden from the first line on, though she speaks late.
      EXPECT_EQ(in_blocks.find("Cleo"), std::string::npos) << c.what;
    }
  }
}

#ifndef _WIN32  // a named pipe as POSIX systems make it
TEST_F(CleanFile, PipeAsInputIsRefusedWithoutWaiting) {
  const fs::path pipe = dir / "pipe";
  // Opening a pipe for reading normally waits until someone opens it for writing, and here nobody
  // does. A run that opened it that way before checking its kind would hang the test instead of
  // failing it.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const CleanResult result = clean_file(pipe, output, options);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error->reason().find("not a regular file"), std::string::npos);
}
#endif

}  // namespace
}  // namespace vorlen
