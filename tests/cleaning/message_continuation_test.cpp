// The later lines of messages that hold a line break, through whole cleaning runs:
// kept with their first line, written whole, said by its speaker, the same whether
// the log is cleaned on two threads or on one, and wherever a block boundary falls
// in a message.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cleaning/clean_file.h"
#include "cleaning/color_contrast.h"
#include "cleaning/speaker_palette.h"
#include "string_source.h"
#include "support/line_ends.h"

namespace vorlen {
namespace {

// Every line of the log below is this long with its line end, and each read gives
// ten lines: each block of a run is then ten lines, and the messages below are cut
// by block boundaries where they are meant to be.
constexpr std::size_t line_size = 64;
constexpr std::size_t lines_per_block = 10;

struct LogBuilder {
  std::string log;
  std::string kept;  // what the initial options write of it
  std::size_t kept_lines = 0;

  // A timestamped line; its cleaned text is its message.
  void head(const std::string& tag, const std::string& message, bool keeps) {
    add("2023/01/15 20:00:00 " + tag + " * ", message, keeps);
  }
  // A line that continues a message; cleaned, it is the whole line.
  void rest(const std::string& text, bool keeps) { add("", text, keeps); }
  void fillers_up_to(std::size_t line) {
    while (log.size() < line * line_size) head("(SAY)", "Dana says: more", true);
  }

 private:
  void add(const std::string& header, std::string text, bool keeps) {
    text.resize(line_size - 1 - header.size(), '.');
    log += header + text + "\n";
    if (!keeps) return;
    kept += text + "\n";
    ++kept_lines;
  }
};

// Under the initial selection (SAY, SHOUT, EMOTES, SYSTEM/ZON).
LogBuilder messages_across_blocks() {
  LogBuilder b;
  b.rest("(SAY) a rest line before any timestamp", true);  // by its tag
  b.rest("a bare line before any timestamp", false);
  b.head("(SAY)", "Ann says: one", true);
  b.rest("rest of one, ask Cy", true);
  b.fillers_up_to(lines_per_block - 1);
  b.head("(TELL)", "Bob tells you: secret", false);  // the last line of block 0
  b.rest("rest of the secret", false);               // block 1 starts with its rest
  b.rest("more of the secret (SAY)", false);
  b.fillers_up_to(2 * lines_per_block - 1);
  b.head("(SAY/EMT)", "Ann waves", true);
  b.rest("and smiles", true);  // block 2 starts with its rest
  b.fillers_up_to(3 * lines_per_block - 2);
  b.head("(SHOUT)", "Cy shouts: hey", true);
  b.rest("rest of hey", true);  // the last line of block 2
  b.rest("still hey", true);    // block 3: its head is two lines back
  b.fillers_up_to(4 * lines_per_block - 2);
  b.head("(TELL)", "Bob tells you: two", false);
  while (b.log.size() < 5 * lines_per_block * line_size) b.rest("rest of two", false);
  b.rest("rest of two after a block of rests", false);  // block 5
  b.head("(SAY)", "Ann says: end", true);
  b.rest("rest of end", true);
  return b;
}

struct BothRuns {
  std::string in_blocks;
  std::string one_thread;
  LineCounts counts;
};

BothRuns clean_both_ways(const std::string& log, const CleaningOptions& options) {
  BothRuns runs;
  test::TwiceReadSource first(log, line_size * lines_per_block);
  test::TwiceReadSource second(log, line_size * lines_per_block);
  const CleanResult blocks =
      clean_to_memory({first, "log_Dana.txt", std::nullopt, 0}, runs.in_blocks, options, 0);
  const CleanResult lines = clean_to_memory({second, "log_Dana.txt", std::nullopt, 0},
                                            runs.one_thread, options, UINT64_MAX);
  EXPECT_TRUE(blocks.ok() && lines.ok());
  EXPECT_EQ(blocks.counts.filtered_lines, lines.counts.filtered_lines);
  EXPECT_EQ(blocks.counts.orig_lines, lines.counts.orig_lines);
  runs.counts = blocks.counts;
  return runs;
}

TEST(MessageContinuation, KeptWithItsFirstLineWhereverABlockBoundaryFalls) {
  const LogBuilder b = messages_across_blocks();
  const BothRuns runs = clean_both_ways(b.log, CleaningOptions::initial());
  EXPECT_EQ(runs.in_blocks, test::as_written(b.kept));
  EXPECT_EQ(runs.one_thread, test::as_written(b.kept));
  EXPECT_EQ(runs.counts.filtered_lines, b.kept_lines);
  EXPECT_EQ(runs.counts.orig_lines, b.log.size() / line_size);
}

std::string speaker_colour(std::size_t number) {
  return std::string(css_color_of(speaker_color(number, HtmlTheme::light)).text());
}

// A continuation is its message's speaker's, in the speaker's colour, an emote's in
// italics too; a name it holds is hidden as anywhere.
TEST(MessageContinuation, SaidByTheSpeakerOfItsMessage) {
  const LogBuilder b = messages_across_blocks();
  CleaningOptions options = CleaningOptions::initial();
  options.output.format = OutputFormat::bbcode;
  options.output.speakers = SpeakerStyle::color;
  const BothRuns runs = clean_both_ways(b.log, options);
  EXPECT_TRUE(runs.in_blocks == runs.one_thread);
  const std::string ann = "[color=" + speaker_colour(0) + "]";
  const std::string cy = "[color=" + speaker_colour(2) + "]";  // after Ann and Dana
  for (const std::string& line :
       {ann + "Ann[/color] says: one", ann + "rest of one, ask Cy", "[i]" + ann + "and smiles",
        cy + "rest of hey", cy + "still hey", ann + "rest of end"}) {
    EXPECT_NE(runs.in_blocks.find(line), std::string::npos) << line << "\n" << runs.in_blocks;
  }
  // The line before any timestamp is no one's.
  EXPECT_EQ(runs.in_blocks.rfind("(SAY) a rest line before", 0), 0u);

  options.names.anonymise = true;
  const BothRuns hidden = clean_both_ways(b.log, options);
  EXPECT_TRUE(hidden.in_blocks == hidden.one_thread);
  EXPECT_EQ(hidden.in_blocks.find("Cy"), std::string::npos) << hidden.in_blocks;
  EXPECT_NE(hidden.in_blocks.find("rest of one, ask Player 3"), std::string::npos);
}

// A message whose first line lacks the scene's word but whose rest holds it: its
// speaker is met there, in the log's order, by the first reading as by the run.
TEST(MessageContinuation, SpeakerMetInTheRestOfAMessageIsNumberedInOrder) {
  const std::string log =
      "2023/01/15 20:00:00 (SAY) * Ann says: hello\n"
      "and a cup of tea\n"
      "2023/01/15 20:00:01 (SAY) * Bob says: tea, Ann?\n"
      "2023/01/15 20:00:02 (SAY) * Cy says: tea for Bob\n";
  CleaningOptions options = CleaningOptions::initial();
  options.scene.contains = {"tea"};
  options.names.anonymise = true;
  const BothRuns runs = clean_both_ways(log, options);
  EXPECT_EQ(runs.in_blocks, runs.one_thread);
  EXPECT_EQ(runs.in_blocks, test::as_written("and a cup of tea\nPlayer 2 says: tea, Player 1?\n"
                                             "Player 3 says: tea for Player 2\n"));
}

// A time range holds a message's later lines as it holds their first line, on
// whichever block they start: the range goes on from the block's message head.
TEST(MessageContinuation, InATimeRangeWithTheirFirstLineWhereverABlockStarts) {
  const std::string log =
      "rest before any time\n"
      "2023/01/15 20:00:01 (SAY) * Ann says: early\n"
      "rest of early\n"
      "2023/01/15 20:00:05 (SAY) * Bob says: in time\n"
      "rest of in time\n"
      "more of in time\n"
      "2023/01/15 20:00:09 (TELL) * Cy tells you: dropped by its tag\n"
      "rest of the tell\n"
      "2023/01/15 20:00:10 (SAY) * Ann says: late\n"
      "rest of late\n";
  CleaningOptions options = CleaningOptions::initial();
  options.scene.from = LogTime{2023, 1, 15, 20, 0, 5};
  options.scene.to = LogTime{2023, 1, 15, 20, 0, 9};
  for (const std::size_t chunk : {1, 7, 64, 4096}) {
    test::TwiceReadSource source(log, chunk);
    std::string out;
    const CleanResult result =
        clean_to_memory({source, "log_Dana.txt", std::nullopt, 0}, out, options, 0);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(out, test::as_written("Bob says: in time\nrest of in time\nmore of in time\n"))
        << "reads of " << chunk;
    EXPECT_EQ(result.counts.filtered_lines, 3u);
    EXPECT_EQ(result.counts.orig_lines, 10u);
  }
}

}  // namespace
}  // namespace vorlen
