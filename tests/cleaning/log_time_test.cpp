/*
 * Checks how log times are recognised, read, ordered, printed and shifted. read_line_time takes
 * the fields from the head of a line, and begins_with_timestamp answers only whether they are
 * there, so the two are run over the same altered lines and must agree. parse_time_limit reads one
 * end of a range and fills in what is left out according to that end. The last test goes through
 * seconds_of and log_time_at, which must undo each other.
 */
#include "cleaning/log_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vorlen {
namespace {

TEST(ReadLineTime, ReadsTheTimestampAtTheHeadOfTheLine) {
  EXPECT_EQ(read_line_time("2023/01/15 23:59:07 (SAY) * hi"), (LogTime{2023, 1, 15, 23, 59, 7}));
  EXPECT_EQ(read_line_time("2023/01/15 00:00:00"), (LogTime{2023, 1, 15, 0, 0, 0}));
  // Close misses: seconds left out, a space in front, other separators, a one-digit month, a
  // letter among the digits. The digits must be ASCII ones at fixed offsets.
  const std::vector<std::string> no_timestamp = {
      "",
      "continued message",
      "2023/01/15 12:34",
      " 2023/01/15 12:34:56 (SAY)",
      "2023-01-15 12:34:56 (SAY)",
      "2023/1/15 12:34:56 (SAY)",
      "2023/01/15T12:34:56 (SAY)",
      "2023/01/15 12:3x:56 (SAY)",
      "\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x93/01/15 12:34:56",  // full-width digits
  };
  for (const std::string& line : no_timestamp) {
    EXPECT_EQ(read_line_time(line), std::nullopt) << line;
  }
}

// The word-wide check tells the lines that have a timestamp exactly as
// read_line_time does: every byte of a timestamp, and each byte beside it, changed
// to each of the 256 values, and the lines cut short.
TEST(BeginsWithTimestamp, AgreesWithReadLineTimeOnEveryByteOfTheTimestamp) {
  const std::string line = "2023/01/15 23:59:07 (SAY) * hi";
  ASSERT_TRUE(begins_with_timestamp(line));
  // Counted instead of expected one by one, so that 21 * 256 = 5376 comparisons report a single
  // number.
  int disagreements = 0;
  // The timestamp fills bytes 0 to 18; 19 and 20 are the two bytes after it.
  for (std::size_t at = 0; at < 21; ++at) {
    for (int value = 0; value < 256; ++value) {
      std::string changed = line;
      changed[at] = static_cast<char>(value);
      const bool read = read_line_time(changed).has_value();
      if (begins_with_timestamp(changed) != read) ++disagreements;
      if (at >= 19 && !read) ++disagreements;  // the bytes after it never matter
    }
  }
  EXPECT_EQ(disagreements, 0);
  for (std::size_t size = 0; size <= line.size(); ++size) {
    // The view has the rest of the line behind its end, so a check that ignored the size would
    // find the missing digit at size 18 and answer true. Sizes 0 to 18 must give false, 19 and up
    // true.
    const std::string_view cut = std::string_view(line).substr(0, size);
    EXPECT_EQ(begins_with_timestamp(cut), size >= 19) << size;
  }
}

TEST(BeginsWithTimestamp, TellsALineThatContinuesAMessage) {
  EXPECT_TRUE(begins_with_timestamp("2023/01/15 00:00:00"));
  EXPECT_TRUE(begins_with_timestamp("9999/99/99 99:99:99 any text"));  // digits, not a date
  const std::vector<std::string> continued = {
      "",
      "and this is the second part",
      "2023/01/15 12:34",
      " 2023/01/15 12:34:56 (SAY)",
      "2023/01/15\t12:34:56 (SAY)",
      "2023/01/15 12-34-56 (SAY)",
      "\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x93/01/15 12:34:56",  // full-width digits
      "\xD9\xA2\xD9\xA0\xD9\xA2\xD9\xA3/01/15 12:34:56",                  // Arabic-Indic digits
  };
  for (const std::string& line : continued) {
    EXPECT_FALSE(begins_with_timestamp(line)) << line;
  }
}

TEST(ParseTimeLimit, PartsLeftOutAreTheStartOrTheEndOfTheirMinuteOrDay) {
  struct Case {
    std::string text;
    LogTime from;
    LogTime to;
  };
  // The same text can serve as both ends: "2023/01/15 23:30" begins at 23:30:00 and ends at
  // 23:30:59, so a range from it to itself holds that whole minute. With the seconds given, both
  // ends are the same instant.
  const std::vector<Case> cases = {
      {"2023/01/15 23:30:15", {2023, 1, 15, 23, 30, 15}, {2023, 1, 15, 23, 30, 15}},
      {"2023/01/15 23:30", {2023, 1, 15, 23, 30, 0}, {2023, 1, 15, 23, 30, 59}},
      {"2023/01/15", {2023, 1, 15, 0, 0, 0}, {2023, 1, 15, 23, 59, 59}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_time_limit(c.text, RangeEnd::from), c.from) << c.text;
    EXPECT_EQ(parse_time_limit(c.text, RangeEnd::to), c.to) << c.text;
  }
}

TEST(ParseTimeLimit, RefusesWhatIsNotSuchATime) {
  // The whole text has to match, so a trailing colon or space is refused, as is an hour without
  // minutes. The numbers sit just outside their ranges: month 0 and 13, day 0 and 32, hour 24,
  // minute 60, second 60.
  for (std::string_view text :
       {"", "2023/01/15 23", "2023/1/15 23:30", "2023/01/15 23:30:", "2023/01/15 23:30:15 ",
        " 2023/01/15", "2023/13/01", "2023/00/10", "2023/01/32", "2023/01/00", "2023/01/15 24:00",
        "2023/01/15 23:60", "2023/01/15 23:59:60", "2023-01-15 23:30", "tonight"}) {
    EXPECT_EQ(parse_time_limit(text, RangeEnd::from), std::nullopt) << text;
    EXPECT_EQ(parse_time_limit(text, RangeEnd::to), std::nullopt) << text;
  }
}

TEST(LogTime, OrdersAsTheLogDoesAndPrintsAsItsTimestamps) {
  EXPECT_LT((LogTime{2023, 1, 15, 23, 59, 59}), (LogTime{2023, 1, 16, 0, 0, 0}));
  // The year decides before the month: December 2022 comes before January 2023 although 12 is
  // greater than 1.
  EXPECT_LT((LogTime{2022, 12, 31, 23, 0, 0}), (LogTime{2023, 1, 1, 0, 0, 0}));
  // Fields are padded with zeros to a fixed width, the year to four digits, so that 987 becomes
  // 0987.
  EXPECT_EQ(format_log_time({987, 1, 2, 3, 4, 5}), "0987/01/02 03:04:05");
}

// A clock put forward or back by an offset: the date rolls over months, leap days and
// years, and the seconds come back to the same time.
TEST(LogTime, SecondsGoBackToTheSameTimeAcrossDaysMonthsAndYears) {
  struct Case {
    LogTime time;
    std::int64_t shift;
    LogTime shifted;
  };
  // 22:30 plus three hours is 25:30, which is 01:30 on the next day. Two hours before 01:00 on 1
  // March is 29 February in 2024, while 2023 goes back to the 28th. In a count from 1970 the last
  // case goes from 5 to -5, where days have to be rounded down, not toward zero, to reach
  // 1969/12/31.
  const std::vector<Case> cases = {
      {{2023, 1, 15, 22, 30, 0}, 3 * 3600, {2023, 1, 16, 1, 30, 0}},
      {{2023, 12, 31, 23, 59, 50}, 20, {2024, 1, 1, 0, 0, 10}},
      {{2024, 3, 1, 1, 0, 0}, -2 * 3600, {2024, 2, 29, 23, 0, 0}},
      {{2023, 3, 1, 0, 0, 0}, -1, {2023, 2, 28, 23, 59, 59}},
      {{1970, 1, 1, 0, 0, 5}, -10, {1969, 12, 31, 23, 59, 55}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(log_time_at(seconds_of(c.time) + c.shift), c.shifted) << format_log_time(c.time);
    EXPECT_EQ(log_time_at(seconds_of(c.time)), c.time) << format_log_time(c.time);
  }
}

}  // namespace
}  // namespace vorlen
