/*
 * Reads, writes and counts log times of the fixed form YYYY/MM/DD HH:MM:SS. Fields are picked out
 * by their byte offsets, with -1 as the mark of a failed read, and the readers turn that into an
 * empty result. Only parse_time_limit checks the ranges; read_line_time takes whatever digits
 * stand there. The two conversions at the end go through a day count and the seconds left within
 * the day.
 */
#include "cleaning/log_time.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace vorlen {
namespace {

// The number written by count ASCII digits at pos, or -1.
int digits_at(std::string_view text, std::size_t pos, std::size_t count) {
  // Covers short lines, so callers may ask for offsets past the end without checking the size.
  if (pos + count > text.size()) return -1;
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool char_at(std::string_view text, std::size_t pos, char c) {
  return pos < text.size() && text[pos] == c;
}

// "YYYY/MM/DD" at the start of text.
bool read_date(std::string_view text, LogTime& time) {
  time.year = digits_at(text, 0, 4);
  time.month = digits_at(text, 5, 2);
  time.day = digits_at(text, 8, 2);
  return time.year >= 0 && time.month >= 0 && time.day >= 0 && char_at(text, 4, '/') &&
         char_at(text, 7, '/');
}

constexpr std::size_t date_size = 10;    // "YYYY/MM/DD"
constexpr std::size_t minute_size = 16;  // "YYYY/MM/DD HH:MM"
constexpr std::size_t second_size = 19;  // "YYYY/MM/DD HH:MM:SS"

bool in_range(const LogTime& t) {
  return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour >= 0 &&
         t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

}  // namespace

std::optional<LogTime> read_line_time(std::string_view line) {
  LogTime time;
  if (!read_date(line, time) || !char_at(line, 10, ' ') || !char_at(line, 13, ':') ||
      !char_at(line, 16, ':')) {
    return std::nullopt;
  }
  time.hour = digits_at(line, 11, 2);
  time.minute = digits_at(line, 14, 2);
  time.second = digits_at(line, 17, 2);
  if (time.hour < 0 || time.minute < 0 || time.second < 0) return std::nullopt;
  return time;
}

std::optional<LogTime> parse_time_limit(std::string_view text, RangeEnd end) {
  const bool to = end == RangeEnd::to;
  LogTime time;
  // The exact length picks the form, so trailing text or a missing zero fails.
  if (text.size() == second_size) {
    const std::optional<LogTime> read = read_line_time(text);
    if (!read) return std::nullopt;
    time = *read;
  } else if (text.size() == minute_size) {
    if (!read_date(text, time) || !char_at(text, 10, ' ') || !char_at(text, 13, ':')) {
      return std::nullopt;
    }
    // A field that is not digits becomes -1 here and is turned down by in_range below.
    time.hour = digits_at(text, 11, 2);
    time.minute = digits_at(text, 14, 2);
    time.second = to ? 59 : 0;
  } else if (text.size() == date_size) {
    if (!read_date(text, time)) return std::nullopt;
    time.hour = to ? 23 : 0;
    time.minute = time.second = to ? 59 : 0;
  } else {
    return std::nullopt;
  }
  if (!in_range(time)) return std::nullopt;
  return time;
}

std::string format_log_time(const LogTime& time) {
  // A four-digit year fills 19 characters; the bound cuts off anything longer than 31.
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%04d/%02d/%02d %02d:%02d:%02d", time.year, time.month,
                time.day, time.hour, time.minute, time.second);
  return text.data();
}

std::int64_t seconds_of(const LogTime& time) {
  using namespace std::chrono;
  const sys_days day = year{time.year} / month{static_cast<unsigned>(time.month)} / 1;
  // Counting from the 1st lets a day past the month's end roll over: 2023/02/30 is February 1 plus
  // 29 days, March 2.
  const std::int64_t days = day.time_since_epoch().count() + time.day - 1;
  return days * 86400 + std::int64_t{time.hour} * 3600 + std::int64_t{time.minute} * 60 +
         time.second;
}

LogTime log_time_at(std::int64_t seconds) {
  using namespace std::chrono;
  std::int64_t days = seconds / 86400;
  std::int64_t rest = seconds % 86400;
  // Division rounds toward zero, so a time before 1970 needs a borrowed day: -1 gives rest 86399
  // and day -1, which is 1969/12/31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const year_month_day date{sys_days{sys_days::duration{days}}};
  LogTime time;
  time.year = static_cast<int>(date.year());
  time.month = static_cast<int>(static_cast<unsigned>(date.month()));
  time.day = static_cast<int>(static_cast<unsigned>(date.day()));
  time.hour = static_cast<int>(rest / 3600);
  time.minute = static_cast<int>(rest / 60 % 60);
  time.second = static_cast<int>(rest % 60);
  return time;
}

}  // namespace vorlen
