#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlen {

// A moment as a log's timestamps give it, to the second. Compared field by field,
// year first, so that times order as they do in the log.
struct LogTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // clang-tidy 14 reads the 0 of the defaulted comparison as a null pointer.
  auto operator<=>(const LogTime&) const = default;  // NOLINT(modernize-use-nullptr)
};

// The timestamp at the head of a raw log line, "YYYY/MM/DD HH:MM:SS" (ASCII
// digits), or nothing when the line does not begin with one.
std::optional<LogTime> read_line_time(std::string_view line);

// Which end of a time range a limit gives.
enum class RangeEnd { from, to };

// A limit as a player types it: "YYYY/MM/DD HH:MM:SS", "YYYY/MM/DD HH:MM" or
// "YYYY/MM/DD". The parts left out are the start of that minute or day for a
// "from" limit, and its end for a "to" limit, so that "to 23:30" takes in 23:30:59
// and "to 2023/01/15" the whole day. Nothing when the text is not such a time or a
// part is out of range (month 1-12, day 1-31, hour 0-23, minute and second 0-59).
std::optional<LogTime> parse_time_limit(std::string_view text, RangeEnd end);

// "YYYY/MM/DD HH:MM:SS".
std::string format_log_time(const LogTime& time);

// The moment as seconds counted from 1970/01/01 00:00:00 of the same clock. Days past
// a month's end count on into the next month, as a calendar would.
std::int64_t seconds_of(const LogTime& time);

// The moment that many seconds after 1970/01/01 00:00:00: the inverse of seconds_of
// for every time in range.
LogTime log_time_at(std::int64_t seconds);

}  // namespace vorlen
