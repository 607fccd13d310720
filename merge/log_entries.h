#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cleaning/log_files.h"

namespace vorlen {

// A dated line of a log with the undated lines that continue it: what the merge
// keeps, drops and moves as one. Lines before a log's first dated line make an entry
// of their own, without a time.
struct LogEntry {
  std::string text;                // its lines joined by '\n', without their line ends
  bool ends_with_line_end = true;  // whether its last line had one in the log
  std::size_t line_count = 0;
  std::size_t first_size = 0;        // bytes of its first line
  std::optional<std::int64_t> time;  // seconds_of its timestamp, as the log writes it
};

// The seconds of the timestamp that begins a line, when it begins with one whose
// fields are in range; nothing otherwise (such a line continues the one before).
std::optional<std::int64_t> dated_seconds(std::string_view line);

// The first line of an entry.
inline std::string_view first_line(const LogEntry& entry) {
  return std::string_view(entry.text).substr(0, entry.first_size);
}

// What two copies of one character's line share: the bytes after the timestamp
// ("YYYY/MM/DD HH:MM:SS") of a dated entry, every byte of an undated one.
inline std::string_view after_timestamp(const LogEntry& entry) {
  constexpr std::size_t timestamp_size = 19;
  return entry.time ? std::string_view(entry.text).substr(timestamp_size)
                    : std::string_view(entry.text);
}

// Reads a log one entry at a time, holding the entry and the dated line after it.
class EntryReader {
 public:
  explicit EntryReader(ByteSource& source) : lines_(source) {}

  // The next entry into entry (its text replaced); false at the end of the log.
  bool next(LogEntry& entry);
  // Bytes of the source read so far.
  std::uint64_t consumed() const { return lines_.consumed(); }

 private:
  bool read_line();

  LineReader lines_;
  LogLine line_;
  std::optional<std::int64_t> line_time_;  // dated_seconds of line_
  bool holding_ = false;                   // line_ is read and belongs to the next entry
};

}  // namespace vorlen
