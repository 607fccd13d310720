/*
 * Cuts a byte source into lines and gathers small writes into larger ones. LineReader::next()
 * works between begin_ and end_ of one buffer, which fill() replaces once it is used up. A line
 * that lies within the buffer is returned as a view into it; one that crosses buffers is collected
 * in long_line_. BufferedWriter has no flush on destruction, so a caller must end with flush().
 */
#include "cleaning/log_files.h"

#include <cstring>

namespace vorlen {

LineReader::LineReader(ByteSource& source, std::size_t buffer_size)
    : source_(source), buffer_(buffer_size) {}

bool LineReader::fill() {
  if (at_end_) return false;
  const std::size_t count = source_.read(buffer_.data(), buffer_.size());
  if (count == 0) {
    at_end_ = true;
    return false;
  }
  // end_ is still the old buffer's size here, so this must come before it is replaced.
  consumed_before_ += end_;
  begin_ = 0;
  end_ = count;
  carriage_return_ = no_carriage_return_sought;
  return true;
}

// Most logs hold no CR at all: one search a buffer, not one a line.
std::size_t LineReader::next_carriage_return() {
  // The last result holds until begin_ passes it. As end_ means none, a buffer without a CR is not
  // searched again.
  if (carriage_return_ == no_carriage_return_sought || carriage_return_ < begin_) {
    const char* start = buffer_.data() + begin_;
    const auto* found = static_cast<const char*>(std::memchr(start, '\r', end_ - begin_));
    carriage_return_ = found ? static_cast<std::size_t>(found - buffer_.data()) : end_;
  }
  return carriage_return_;
}

bool LineReader::next(LogLine& line) {
  long_line_.clear();
  bool carrying = false;
  while (true) {
    if (begin_ == end_ && !fill()) {
      if (!carrying) return false;
      // The source ended inside a line, so the carried text is the last line, without a line end.
      line = {long_line_, false};
      return true;
    }
    if (skip_line_feed_) {
      skip_line_feed_ = false;
      if (buffer_[begin_] == '\n') {
        ++begin_;
        continue;
      }
    }
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const auto* line_feed = static_cast<const char*>(std::memchr(start, '\n', available));
    // A CR counts only if it comes before the LF. In "ab\r\ncd" the limit is 3 and the CR is at 2,
    // so the length is 2 and the line end takes 2 bytes.
    const std::size_t limit = line_feed ? static_cast<std::size_t>(line_feed - start) : available;
    const char* carriage_return =
        next_carriage_return() < begin_ + limit ? buffer_.data() + next_carriage_return() : nullptr;

    std::size_t length;
    std::size_t line_end_size = 1;
    if (carriage_return) {
      length = static_cast<std::size_t>(carriage_return - start);
      if (length + 1 < available) {
        if (start[length + 1] == '\n') line_end_size = 2;
      } else {
        // The CR is the buffer's last byte. The line is returned at once, and the next call drops
        // a LF that comes first.
        skip_line_feed_ = true;
      }
    } else if (line_feed) {
      length = limit;
    } else {
      // The bytes are copied because fill() overwrites the buffer.
      long_line_.append(start, available);
      carrying = true;
      begin_ = end_;
      continue;
    }
    begin_ += length + line_end_size;
    if (carrying) {
      long_line_.append(start, length);
      line = {long_line_, true};
    } else {
      line = {std::string_view(start, length), true};
    }
    return true;
  }
}

BufferedWriter::BufferedWriter(platform::FileHandle& file, std::size_t buffer_size)
    : file_(file), capacity_(buffer_size) {
  buffer_.reserve(capacity_);
}

void BufferedWriter::write(std::string_view bytes) {
  // Bytes that make a large write of their own go out without a copy into the buffer.
  if (bytes.size() >= capacity_ / 4) {
    // What is buffered goes out first, to keep the order of the bytes.
    flush();
    file_.write_all(bytes.data(), bytes.size());
    return;
  }
  if (buffer_.size() + bytes.size() > capacity_) flush();
  buffer_.append(bytes);
}

void BufferedWriter::write_line(const LogLine& line) {
  write(line.text);
  if (line.has_line_end) write(platform_line_end);
}

void BufferedWriter::flush() {
  if (buffer_.empty()) return;
  file_.write_all(buffer_.data(), buffer_.size());
  // Reached only when write_all() returns; if it throws, the bytes stay buffered.
  buffer_.clear();
}

}  // namespace vorlen
