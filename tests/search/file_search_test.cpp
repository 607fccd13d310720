/*
 * Checks the search of a single log: which lines are sent as hits or context, with which numbers,
 * offsets and marked spans, and how counting and cancelling change that. Each test builds a log in
 * memory and runs it through search_text, whose chunk size decides how the bytes are cut up, then
 * reads the collecting sink and the outcome. The sink's text form, with the path "f" in front, is
 * what shown shortens to line marks.
 */
#include "search/file_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaning/string_source.h"
#include "search/collecting_sink.h"

namespace vorlen {
namespace {

// Lines "2023/01/01 10:00:NN (SAY) * Bob says: line NN", with "hit" in the messages
// of the given lines.
std::string numbered_log(int lines, const std::vector<int>& hits) {
  std::string log;
  for (int n = 1; n <= lines; ++n) {
    char head[64];
    // The seconds wrap at 60 to stay valid, so only the number in the message tells all lines
    // apart. Nothing in this text holds "hit", which is added just for the chosen lines.
    std::snprintf(head, sizeof head, "2023/01/01 10:00:%02d (SAY) * Bob says: line %d", n % 60, n);
    log += head;
    if (std::find(hits.begin(), hits.end(), n) != hits.end()) log += " hit";
    log += '\n';
  }
  return log;
}

std::vector<std::string> shown(const std::string& log, const SearchOptions& options) {
  test::CollectingSink sink;
  test::search_text(sink, options, log, 5);
  std::vector<std::string> marks;  // "3:" for a hit, "2-" for context, "--"
  for (const std::string& line : sink.lines) {
    // A group break has no path or number to cut away and is passed on whole.
    if (line == "--") {
      marks.push_back(line);
      continue;
    }
    // The path "f" and its separator take up places 0 and 1, so the number starts at 2. The mark
    // keeps the separator behind it: in "f:10:2023..." it is found at 4, and 3 characters from
    // place 2 give "10:".
    const std::size_t end = line.find_first_of(":-", 2);
    marks.push_back(line.substr(2, end - 1));
  }
  return marks;
}

struct ContextCase {
  std::vector<int> hits;
  std::size_t before;
  std::size_t after;
  std::vector<std::string> expected;
};

class ContextCases : public testing::TestWithParam<ContextCase> {};

// As grep shows context: each line once, groups that touch or overlap joined, "--"
// between the others.
TEST_P(ContextCases, ShowsTheLinesAroundTheHitsAsGrepDoes) {
  const ContextCase& c = GetParam();
  SearchOptions options;
  options.patterns = {"hit"};
  options.before = c.before;
  options.after = c.after;
  EXPECT_EQ(shown(numbered_log(12, c.hits), options), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContextCases,
    testing::Values(
        ContextCase{{3, 5, 10}, 1, 1, {"2-", "3:", "4-", "5:", "6-", "--", "9-", "10:", "11-"}},
        ContextCase{{3, 5}, 2, 0, {"1-", "2-", "3:", "4-", "5:"}},
        ContextCase{{1, 12}, 2, 2, {"1:", "2-", "3-", "--", "10-", "11-", "12:"}},
        ContextCase{{4, 7}, 0, 2, {"4:", "5-", "6-", "7:", "8-", "9-"}},
        ContextCase{{4, 8}, 0, 2, {"4:", "5-", "6-", "--", "8:", "9-", "10-"}},
        ContextCase{{6}, 0, 0, {"6:"}}));

// Lines, line numbers and byte offsets hold across the blocks the search reads, for
// every kind of line end.
TEST(FileSearch, NumbersAndOffsetsHoldAcrossBlocksAndLineEnds) {
  for (const std::string line_end : {"\n", "\r\n", "\r"}) {
    std::string log;
    std::vector<std::uint64_t> numbers;
    std::vector<std::uint64_t> offsets;
    // Lines of 54 or 55 bytes up to 5 MiB make more than 95,000 lines, so each log has nine hits,
    // 9973 lines apart.
    for (int n = 1; log.size() < (5u << 20); ++n) {
      const bool hit = n % 9973 == 0;
      if (hit) {
        numbers.push_back(static_cast<std::uint64_t>(n));
        // Taken before the line is added, the size of the log is the offset of the line's first
        // byte.
        offsets.push_back(log.size());
      }
      log += "2023/01/01 10:00:00 (SAY) * Bob says: some words " +
             std::string(hit ? "LANTERN" : "lamp") + line_end;
    }
    test::CollectingSink sink;
    const FileOutcome outcome =
        test::search_text(sink, test::searching_for("lantern"), log, 300001);
    std::vector<std::uint64_t> found_numbers;
    std::vector<std::uint64_t> found_offsets;
    for (const auto& hit : sink.hits) {
      found_numbers.push_back(hit.number);
      found_offsets.push_back(hit.byte_offset);
      // The text must end with the word itself, which fails if any part of a line end, such as the
      // "\r" of "\r\n", is left on it.
      EXPECT_EQ(hit.text.substr(hit.text.size() - 7), "LANTERN");
    }
    EXPECT_EQ(found_numbers, numbers) << "line end " << line_end.size();
    EXPECT_EQ(found_offsets, offsets);
    EXPECT_EQ(outcome.hits, numbers.size());
    // The line ends count as bytes read, though they are in no line's text.
    EXPECT_EQ(outcome.bytes, log.size());
    // Counting alone may take a shorter way through the same log, and must come to the same
    // number.
    SearchOptions counting = test::searching_for("lantern");
    counting.count_only = true;
    test::CollectingSink counted;
    EXPECT_EQ(test::search_text(counted, counting, log, 300001).hits, numbers.size());
  }
}

TEST(FileSearch, TheLastLineWithoutLineEndAndALineLongerThanABlock) {
  // 3 MiB, handed over 65536 bytes at a time, so this one line is spread over more than 48 chunks.
  // The hit stands at its very end, and the line after it must still be number 3.
  const std::string long_line(3u << 20, 'x');
  const std::string log = "first line\n" + long_line + " lantern\nlast lantern";
  test::CollectingSink sink;
  test::search_text(sink, test::searching_for("lantern"), log, 1 << 16);
  ASSERT_EQ(sink.hits.size(), 2u);
  EXPECT_EQ(sink.hits[0].number, 2u);
  // The 8 is the length of " lantern", with its space.
  EXPECT_EQ(sink.hits[0].text.size(), long_line.size() + 8);
  EXPECT_EQ(sink.hits[1].number, 3u);
  EXPECT_EQ(sink.hits[1].text, "last lantern");
}

TEST(FileSearch, ColourTagsAreLeftOutAndTheMatchIsMarkedInWhatIsShown) {
  test::CollectingSink sink;
  test::search_text(sink, test::searching_for("lantern"),
                    "2023/01/01 10:00:00 (SAY) * @{FF00}Bob says: a lan@{00FF}tern\n"
                    "2023/01/01 10:00:01 (SAY) * Bob says: the (SAY) tag is no lantern in the "
                    "header\n"
                    "2023/01/01 10:00:02 (LANTERN) * Bob says: nothing\n",
                    1 << 20);
  ASSERT_EQ(sink.hits.size(), 2u);
  EXPECT_EQ(sink.hits[0].text, "2023/01/01 10:00:00 (SAY) * Bob says: a lantern");
  // The span counts in the text without tags and its end is exclusive: the header takes 28 bytes,
  // "Bob says: " 10 and "a " 2, so the word runs from 40 up to 47. In the log itself a tag cuts
  // the word in two.
  EXPECT_EQ(sink.hits[0].matches, (std::vector<TextSpan>{{40, 47}}));
  EXPECT_EQ(sink.hits[1].number, 2u);
}

// The last two fields have defaults, so a case names them only when it filters by whole words or
// by speaker.
struct CountCase {
  std::vector<std::string> patterns;
  std::string line;
  std::uint64_t hits;
  bool whole_words = false;
  std::vector<std::string> speakers = {};
};

class CountOnlyCases : public testing::TestWithParam<CountCase> {};

// A search that only counts may tell a hit from the bytes where the scan stopped; it
// counts what the full search finds, and sends no line.
TEST_P(CountOnlyCases, CountsTheHitsTheFullSearchFinds) {
  const CountCase& c = GetParam();
  SearchOptions options;
  options.patterns = c.patterns;
  options.whole_words = c.whole_words;
  options.speakers = c.speakers;
  // The line under test stands between two that hold no match, so a count above 1 or a hit taken
  // from a neighbour would show.
  const std::string log = "2023/01/01 10:00:00 (SAY) * Bob says: nothing here\n" + c.line +
                          "\n2023/01/01 10:00:01 (SAY) * Bob says: nothing here\n";
  test::CollectingSink full;
  EXPECT_EQ(test::search_text(full, options, log, 1 << 20).hits, c.hits) << c.line;
  options.count_only = true;
  test::CollectingSink counting;
  EXPECT_EQ(test::search_text(counting, options, log, 1 << 20).hits, c.hits) << c.line;
  EXPECT_TRUE(counting.lines.empty());
  // The summary of the file is still sent when only counting, with the same number of hits.
  EXPECT_EQ(counting.done, full.done);
}

// Ends with the star and space that close the header, so whatever a case appends is message text.
const std::string dated_head = "2023/01/01 10:00:00 (SAY) * ";

// Hits are lines, not matches: two meadows in one line count 1. A word in the channel tag of the
// header does not count, while a line without a header is searched whole. Colour tags are taken
// out first, so "{00ff}meadow" finds nothing behind "@{00FF}"; written in lower case, "@{00ff}" is
// no tag, stays in the text and matches. The last two cases differ only in the speaker asked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountOnlyCases,
    testing::Values(CountCase{{"meadow"}, dated_head + "Bob says: a MeAdOw, a meadow", 1},
                    CountCase{{"meadow"}, "2023/01/01 10:00:00 (MEADOW) * Bob says: a lamp", 0},
                    CountCase{{"meadow"}, "2023/01/01 10:00:00 (MEADOW) * Bob says: meadow", 1},
                    CountCase{{"meadow"}, "a meadow on a line of its own, no marker", 1},
                    CountCase{{"meadow"}, "2023/01/01 10:00:00 (SAY) @{FF00}* meadow", 1},
                    CountCase{{"meadow"}, dated_head + "Bob says: mea@{00FF}dow", 1},
                    CountCase{{"meadow"}, dated_head + "@{FF00}Bob says: @{00FF}meadow", 1},
                    CountCase{{"lantern"}, dated_head + "Bob says: a lan@{00FF}ter", 0},
                    CountCase{{"{00ff}meadow"}, dated_head + "Bob says: a @{00FF}meadow", 0},
                    CountCase{{"{00ff}meadow"}, dated_head + "Bob says: a @{00ff}meadow", 1},
                    CountCase{{"@{00FF}meadow"}, dated_head + "Bob says: a @{00FF}meadow", 0},
                    CountCase{{"meadow"}, dated_head + "Bob says: meadows", 0, true},
                    CountCase{{"meadow"}, dated_head + "Bob says: the meadow", 1, true},
                    CountCase{{"zzz", "lamp"}, dated_head + "Bob says: a LAMP", 1},
                    CountCase{{"kit"}, dated_head + "Bob says: \xE2\x84\xAAIT", 1},
                    CountCase{{"café"}, dated_head + "Bob says: CAFÉ", 1},
                    CountCase{{"meadow"}, dated_head + "Bob says: meadow", 1, false, {"Bob"}},
                    CountCase{{"meadow"}, dated_head + "Bob says: meadow", 0, false, {"Anna"}}));

TEST(FileSearch, StopsAtOnceWhenTheSinkCancels) {
  std::string log;
  for (int n = 0; n < 200000; ++n) log += "2023/01/01 10:00:00 (SAY) * Bob says: lantern\n";
  test::CollectingSink sink;
  // Exactly three hits may arrive, so the search has to ask the sink after every hit and not just
  // once for each block.
  sink.cancel_after_hits = 3;
  const FileOutcome outcome = test::search_text(sink, test::searching_for("lantern"), log, 1 << 20);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(sink.hits.size(), 3u);
  // The log is about 9 MB and comes in chunks of 1 MiB, so a search that stops early has read only
  // part of it.
  EXPECT_LT(outcome.bytes, log.size());
}

}  // namespace
}  // namespace vorlen
