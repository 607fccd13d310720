/*
 * Splits a log into entries by reading one line ahead: a dated line ends the current entry and is
 * held in line_ to open the next one.
 */
#include "merge/log_entries.h"

#include "cleaning/log_time.h"

namespace vorlen {

std::optional<std::int64_t> dated_seconds(std::string_view line) {
  const std::optional<LogTime> time = read_line_time(line);
  if (!time || time->month < 1 || time->month > 12 || time->day < 1 || time->day > 31 ||
      time->hour > 23 || time->minute > 59 || time->second > 59) {
    return std::nullopt;
  }
  return seconds_of(*time);
}

bool EntryReader::read_line() {
  holding_ = lines_.next(line_);
  line_time_ = holding_ ? dated_seconds(line_.text) : std::nullopt;
  return holding_;
}

bool EntryReader::next(LogEntry& entry) {
  if (!holding_ && !read_line()) return false;
  entry.text.assign(line_.text);
  entry.ends_with_line_end = line_.has_line_end;
  entry.line_count = 1;
  entry.first_size = entry.text.size();
  entry.time = line_time_;
  // The held line was copied above, since read_line overwrites line_. On lines dated 10:00:00,
  // undated, 10:00:01 this adds one line and stops.
  while (read_line() && !line_time_) {
    entry.text += '\n';
    entry.text += line_.text;
    entry.ends_with_line_end = line_.has_line_end;
    ++entry.line_count;
  }
  return true;
}

}  // namespace vorlen
