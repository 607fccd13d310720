#pragma once

#include <string>
#include <string_view>

namespace vorlen {

// The date at the head of a log line, each part a whole number of any length kept
// as normalised decimal text: an optional "-", then digits without leading zeros
// ("2023", "-5", "0"). Month and day are not checked for range.
struct LogDate {
  std::string year;
  std::string month;
  std::string day;

  bool operator==(const LogDate&) const = default;
};

enum class DateReading {
  no_date,     // the line has no "/" with another "/" three characters after it
  date,        // the date was read
  unreadable,  // it has the slashes, but a part is not a whole number
};

// Reads the date of a raw log line (bytes that are not UTF-8 count as one character
// each). With q the first "/": the year is the text before q, the month the two
// characters after it, the day the two after the "/" at q + 3. A part reads as a
// number when it is optional white space, an optional sign, decimal digits (any
// Unicode decimal digit, by its value, with single "_" between digits allowed) and
// optional white space. Fills date only when the result is DateReading::date.
DateReading read_log_date(std::string_view line, LogDate& date);

// Reads one whole number as above into its normalised text; false when it does not
// read. Takes the working form (see cleaning/log_text.h).
bool read_whole_number(std::string_view text, std::string& number);

// A normalised number written with zeros after the sign to at least width
// characters, the sign counting: (-5, 4) gives "-005", (-1, 2) gives "-1".
std::string zero_padded(std::string_view number, std::size_t width);

}  // namespace vorlen
