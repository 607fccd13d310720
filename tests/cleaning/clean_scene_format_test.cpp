// A whole run with an output format and a scene: the lines the scene keeps, written
// in the format, and the counts as without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "cleaning/clean_file.h"
#include "string_source.h"
#include "support/line_ends.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::as_written;
using test::read_file;
using test::TempDir;
using test::write_file;

// Across midnight, with a line that runs over onto one without a timestamp.
const std::string scene_log =
    "2023/01/15 23:58:00 (SAY) * Ann says: @{F00F}before\n"
    "2023/01/15 23:59:30 (SAY) * Ann says: [b]first\n"
    "a line that ran over\n"
    "2023/01/16 00:00:10 (TELL) * Bob tells you: not a kept channel\n"
    "2023/01/16 00:01:00 (SAY) * Bob says: last\n"
    "2023/01/16 00:05:00 (SAY) * Bob says: after\n";

// Each test gets a fresh folder with the log already written to input, changes options, then calls
// run(), which cleans the file and hands back the bytes written.
class CleanSceneFormat : public testing::Test {
 protected:
  // Declared before input and output, whose initialisers use it; members are initialised in the
  // order of declaration.
  TempDir dir;
  fs::path input = dir / "log_Ann_scene.txt";
  fs::path output = dir / "out.txt";
  CleaningOptions options = CleaningOptions::initial();

  void SetUp() override { write_file(input, scene_log); }

  // Cleans with options as they stand at the call, so a test may change them and run again; each
  // call replaces both the output and last. It expects success, so a run that should fail has to
  // call clean_file itself.
  std::string run() {
    const CleanResult result = clean_file(input, output, options);
    EXPECT_TRUE(result.ok()) << (result.error ? result.error->what() : "");
    last = result.counts;
    return read_file(output);
  }
  // The counts of the latest run(); a test reads them only after a call.
  LineCounts last;
};

TEST_F(CleanSceneFormat, RangeAcrossMidnightKeepsRunOverLinesAndCountsAsToday) {
  // A limit without seconds takes in its minute at both ends: 23:59 as a start admits the message
  // of 23:59:30, and 00:01 as an end admits that of 00:01:00. The messages of 23:58:00 and
  // 00:05:00 fall outside.
  options.scene.from = parse_time_limit("2023/01/15 23:59", RangeEnd::from);
  options.scene.to = parse_time_limit("2023/01/16 00:01", RangeEnd::to);
  // The line that ran over goes with its message's (SAY) line, in the range.
  EXPECT_EQ(run(), as_written("Ann says: [b]first\na line that ran over\nBob says: last\n"));
  // Every line of the log counts here, also those outside the range and the (TELL) line. The three
  // kept are Ann's line, its run-over line and Bob's "last".
  EXPECT_EQ(last.orig_lines, 6u);
  EXPECT_EQ(last.filtered_lines, 3u);
}

TEST_F(CleanSceneFormat, WordsCombineWithTheRangeAndTheChannels) {
  // A day without a time, used as an end, takes in that whole day, so the message of 00:01:00 on
  // the 16th is still in range.
  options.scene.to = parse_time_limit("2023/01/16", RangeEnd::to);
  // One of the words is enough, and case does not matter: "LAST" finds "last". The (TELL) line
  // holds "channel" and lies in the range, but its channel still drops it.
  options.scene.contains = {"LAST", "channel"};  // "channel" only in a TELL line
  EXPECT_EQ(run(), as_written("Bob says: last\n"));
  options.scene.from = parse_time_limit("2023/01/17", RangeEnd::from);
  // With the old end on the 16th, the range would start after its end and be refused instead of
  // keeping nothing.
  options.scene.to.reset();
  EXPECT_EQ(run(), "");
  EXPECT_EQ(last.filtered_lines, 0u);
}

TEST_F(CleanSceneFormat, RangeStartingAfterItsEndIsRefusedAndTheOutputKept) {
  // A file already in place shows whether a refused run touches the output.
  write_file(output, "the player's file");
  options.scene.from = parse_time_limit("2023/01/16", RangeEnd::from);
  options.scene.to = parse_time_limit("2023/01/15", RangeEnd::to);
  // Called directly, because run() expects every result to be ok.
  const CleanResult result = clean_file(input, output, options);
  EXPECT_EQ(result.end, CleanEnd::failed);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(read_file(output), "the player's file");
  // The log and the earlier output are the two entries; a temporary file left behind would be a
  // third.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST_F(CleanSceneFormat, EachFormatWritesTheSameKeptLines) {
  options.keep_color = true;
  // A limit with seconds includes its own second, so the message of 23:59:30 stays and brings its
  // run-over line along: three lines in each format.
  options.scene.to = parse_time_limit("2023/01/15 23:59:30", RangeEnd::to);
  options.output.format = OutputFormat::bbcode;
  // The tag's digits F, 0, 0 double to FF0000 and the fourth, alpha, is dropped. A zero-width
  // space (U+200B) after the message's own "[" keeps "[b]" from being read as markup. The literal
  // is split there because a "b" straight after \x8B would be taken as one more hex digit.
  EXPECT_EQ(run(), as_written("Ann says: [color=#FF0000]before[/color]\n"
                              "Ann says: [\xE2\x80\x8B"
                              "b]first\n"
                              "a line that ran over\n"));
  options.output.format = OutputFormat::markdown;
  const std::string markdown = run();
  EXPECT_NE(markdown.find("before"), std::string::npos);
  EXPECT_EQ(markdown.find("@{"), std::string::npos);
  options.output.format = OutputFormat::html;
  const std::string html = run();
  // rfind from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u) << html;
  EXPECT_NE(html.find("<title>log_Ann_scene.txt</title>"), std::string::npos) << html;
  EXPECT_NE(html.find("color:#EE0000"), std::string::npos) << html;  // readable on white
  // Still three after the HTML run: the lines of the page around the messages are not counted.
  EXPECT_EQ(last.filtered_lines, 3u);
}

TEST_F(CleanSceneFormat, ColoursOnlyWithKeepColor) {
  options.output.format = OutputFormat::bbcode;
  options.output.colors = true;  // follows keep_color, which is clear
  options.scene.to = parse_time_limit("2023/01/15 23:58", RangeEnd::to);
  EXPECT_EQ(run(), as_written("Ann says: before\n"));
}

TEST(CleanToMemory, StopsAtTheLimitAndWritesNoFile) {
  std::string log;
  for (int i = 0; i < 20; ++i)
    log += "2023/01/15 12:00:00 (SAY) * Ann says: " + std::to_string(i) + "\n";
  // Reads of 7 bytes are far shorter than a line, so every line has to be pieced together from
  // several.
  test::StringSource source(log, 7);
  std::string out;
  const CleanResult result =
      clean_to_memory({source, "log_Ann.txt", std::nullopt, 0}, out, CleaningOptions::initial(), 3);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(out, as_written("Ann says: 0\nAnn says: 1\nAnn says: 2\n"));
  EXPECT_EQ(result.counts.filtered_lines, 3u);
  // The log has 20 lines; those after the third kept one are not counted.
  EXPECT_EQ(result.counts.orig_lines, 3u);
}

// The limit falls inside a block of many lines as well as between blocks of one
// line each: the output and the counts stop at the last line kept.
TEST(CleanToMemory, StopsAtTheLimitWhereverItFallsInABlock) {
  std::string log;
  std::string kept;
  for (int i = 0; i < 20; ++i) {
    log += "2023/01/15 12:00:00 (SAY) * Ann says: " + std::to_string(i) + "\n";
    log += "2023/01/15 12:00:00 (TELL) * Bob tells you: dropped\n";
  }
  // The lines are 40 to 52 bytes long: reads of 7 split each line, reads of 100 hold about two,
  // and the last size takes the whole log at once.
  for (const std::size_t chunk : {std::size_t{7}, std::size_t{100}, std::size_t{1} << 20}) {
    // 20 is exactly the number of lines that can be kept, and 21 is a limit that is never reached.
    for (const std::uint64_t limit : {1, 2, 5, 19, 20, 21}) {
      test::StringSource source(log, chunk);
      std::string out;
      const CleanResult result = clean_to_memory({source, "log_Ann.txt", std::nullopt, 0}, out,
                                                 CleaningOptions::initial(), limit);
      std::string expected;
      for (std::uint64_t i = 0; i < std::min<std::uint64_t>(limit, 20); ++i) {
        expected += "Ann says: " + std::to_string(i) + "\n";
      }
      const std::string what =
          "reads of " + std::to_string(chunk) + ", limit " + std::to_string(limit);
      ASSERT_TRUE(result.ok()) << what;
      EXPECT_EQ(out, as_written(expected)) << what;
      EXPECT_EQ(result.counts.filtered_lines, std::min<std::uint64_t>(limit, 20)) << what;
      EXPECT_EQ(result.counts.orig_lines, limit <= 20 ? 2 * limit - 1 : 40) << what;
    }
  }
}

}  // namespace
}  // namespace vorlen
