/*
 * Checks how a date is read from the head of a log line and how numbers are padded to a width. A
 * table pairs each line with the reading it must give, and one parameterised test runs
 * read_log_date over the rows. A line has a date, has none, or has its slashes in the right places
 * around something that is no date. Numbers stay text throughout, so a year may have any length.
 */
#include "organise/log_date.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlen {
namespace {

struct DateCase {
  const char* what;
  std::string line;
  DateReading reading;
  // Compared only when reading is DateReading::date; the other rows pass none to fill the place.
  LogDate date;
};

// GoogleTest finds this through the namespace of DateCase and shows the label when a row fails,
// instead of the raw bytes of the struct.
void PrintTo(const DateCase& c, std::ostream* os) {
  *os << c.what;
}

class ReadLogDate : public testing::TestWithParam<DateCase> {};

TEST_P(ReadLogDate, ReadsTheDateAtTheHeadOfTheLine) {
  // Words that no reading yields, so the test also proves that a line without a readable date
  // leaves the caller's date alone.
  LogDate date{"untouched", "untouched", "untouched"};
  EXPECT_EQ(read_log_date(GetParam().line, date), GetParam().reading);
  if (GetParam().reading == DateReading::date) {
    EXPECT_EQ(date, GetParam().date);
  } else {
    EXPECT_EQ(date, (LogDate{"untouched", "untouched", "untouched"}));
  }
}

const LogDate none;
constexpr auto no_date = DateReading::no_date;
constexpr auto unreadable = DateReading::unreadable;
constexpr auto date = DateReading::date;

// The second slash must stand three characters after the first, which is at q. In "2023/01/" they
// are at 4 and 7, so the line is unreadable for want of a day, while "2023/01" ends before 7 and
// has no date. In "2023/é/01" the second slash is at byte 7 but at character 6, so that line has
// no date either.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadLogDate,
    testing::Values(
        DateCase{"timestamp", "2023/01/15 12:34:56 (SAY) * hi", date, {"2023", "1", "15"}},
        DateCase{"leading zeros go", "0099/00/07 x", date, {"99", "0", "7"}},
        DateCase{"zeros only", "0000/00/00", date, {"0", "0", "0"}},
        DateCase{"no slash", "just words", no_date, none},
        DateCase{"empty line", "", no_date, none},
        DateCase{"second slash elsewhere", "either/or then/now", no_date, none},
        DateCase{"line ends before q + 3", "2023/01", no_date, none},
        DateCase{"line ends at q + 3", "2023/01/", unreadable, none},
        DateCase{"day shorter", "2023/01/5", date, {"2023", "1", "5"}},
        DateCase{"slashes but words", "a/bc/de", unreadable, none},
        DateCase{"text before the year", "[G] 2023/01/15 x", unreadable, none},
        DateCase{"white space around", "  2023 / 1/ 5 x", date, {"2023", "1", "5"}},
        DateCase{"signs", "+7/-1/-0x", date, {"7", "-1", "0"}},
        DateCase{"signs that read", "-5/-1/+3 x", date, {"-5", "-1", "3"}},
        DateCase{"minus zero is zero", "-0/00/00", date, {"0", "0", "0"}},
        DateCase{"sign then space", "- 5/01/01", unreadable, none},
        DateCase{"underscore between digits", "2_023/1_/01", unreadable, none},
        DateCase{"single underscores", "1_000_000/01/01", date, {"1000000", "1", "1"}},
        DateCase{"double underscore", "1__0/01/01", unreadable, none},
        DateCase{"leading underscore", "_10/01/01", unreadable, none},
        DateCase{"year of any length",
                 "99999999999999999999999/01/01 x",
                 date,
                 {"99999999999999999999999", "1", "1"}},
        DateCase{"Arabic-Indic digits count by value and by character",
                 "\xD9\xA2\xD9\xA0\xD9\xA2\xD9\xA3/\xD9\xA0\xD9\xA1/\xD9\xA0\xD9\xA5 x",
                 date,
                 {"2023", "1", "5"}},
        DateCase{"fullwidth digits and ideographic space",
                 "\xEF\xBC\x92\xEF\xBC\x90\xE3\x80\x80/\xEF\xBC\x91\xE3\x80\x80/\xEF\xBC\x99",
                 date,
                 {"20", "1", "9"}},
        DateCase{"Roman numeral is no decimal digit", "\xE2\x85\xA0/01/01", unreadable, none},
        DateCase{"superscript two is no decimal digit", "\xC2\xB2/01/01", unreadable, none},
        DateCase{"a byte that is not UTF-8 is one character", "2023/\xE9\x31/01", unreadable, none},
        DateCase{"a stray byte before the date",
                 "\xFF"
                 "2023/01/01",
                 unreadable, none},
        DateCase{"characters, not bytes, to the second slash",
                 "2023/\xC3\xA9"
                 "1/01",
                 unreadable, none},
        DateCase{"a two-byte character is one place", "2023/\xC3\xA9/01", no_date, none}));

// Width 4 turns -5 into -005, with two zeros after the sign; text as wide as asked or wider comes
// back whole.
TEST(ZeroPadded, TheSignCountsTowardTheWidth) {
  EXPECT_EQ(zero_padded("5", 4), "0005");
  EXPECT_EQ(zero_padded("-5", 4), "-005");
  EXPECT_EQ(zero_padded("-1", 2), "-1");
  EXPECT_EQ(zero_padded("0", 2), "00");
  EXPECT_EQ(zero_padded("12345", 4), "12345");
  EXPECT_EQ(zero_padded("99999999999999999999999", 4), "99999999999999999999999");
}

}  // namespace
}  // namespace vorlen
