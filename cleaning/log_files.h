#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace vorlen {

// The line end written for each line end read: the platform's own.
#ifdef _WIN32
inline constexpr std::string_view platform_line_end = "\r\n";
#else
inline constexpr std::string_view platform_line_end = "\n";
#endif

// Whatever gives bytes: a file, or a buffer in tests. read() returns 0 at the end.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
  // Goes back to where reading began, for a second reading; false when the source
  // can be read only once (standard input, a pipe), which then stays where it is.
  virtual bool restart() { return false; }
};

// An open file as a source. A restartable one (a file opened for this run, not a
// stream) can be read again from where reading began.
class FileSource : public ByteSource {
 public:
  explicit FileSource(platform::FileHandle& file, bool restartable = false)
      : file_(file), start_(restartable ? file.position() : 0), restartable_(restartable) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    return file_.read(buffer, capacity);
  }
  bool restart() override {
    if (restartable_) file_.seek(start_);
    return restartable_;
  }

 private:
  platform::FileHandle& file_;
  std::uint64_t start_;
  bool restartable_;
};

// One line of a log as read: its text, without its line end, and whether it had
// one (CR LF, CR and LF each count as one; only the last line of a file may have none).
struct LogLine {
  std::string_view text;
  bool has_line_end = false;
};

// Reads lines one at a time from a source. Memory holds one read buffer and the
// longest line met, never the whole file. A line stays valid until the next call.
class LineReader {
 public:
  explicit LineReader(ByteSource& source, std::size_t buffer_size = std::size_t{256} * 1024);

  bool next(LogLine& line);
  // The bytes of the source taken up by the lines returned so far, line ends included
  // (a CR whose LF is still to come counts alone).
  std::uint64_t consumed() const { return consumed_before_ + begin_; }
  // The source starts just after a CR: a LF first is that CR's pair, not a line.
  void start_after_carriage_return() { skip_line_feed_ = true; }

 private:
  bool fill();
  std::size_t next_carriage_return();

  ByteSource& source_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
  bool skip_line_feed_ = false;        // a CR ended the last buffer: a LF next is its pair
  std::string long_line_;              // a line that did not fit in one buffer
  std::uint64_t consumed_before_ = 0;  // bytes of the source before the buffer
  // The offset of the first CR in the buffer from begin_ on (end_: none), as last sought.
  static constexpr std::size_t no_carriage_return_sought = SIZE_MAX;
  std::size_t carriage_return_ = no_carriage_return_sought;
};

// Buffered writing to an open file; every failure is a FileError naming the file.
class BufferedWriter {
 public:
  explicit BufferedWriter(platform::FileHandle& file,
                          std::size_t buffer_size = std::size_t{256} * 1024);

  void write(std::string_view bytes);
  // Writes a line's text and, when it had one, the platform's line end.
  void write_line(const LogLine& line);
  void flush();

 private:
  platform::FileHandle& file_;
  std::string buffer_;
  std::size_t capacity_;
};

}  // namespace vorlen
