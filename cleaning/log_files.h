#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorlen {

// The line end written for each line end read: the platform's own.
#ifdef _WIN32
inline constexpr std::string_view platform_line_end = "\r\n";
#else
inline constexpr std::string_view platform_line_end = "\n";
#endif

// An open file descriptor, closed when it goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  ~UniqueFd();

  int get() const { return fd_; }
  int release();
  // Closes now and returns the errno of a failed close, or 0.
  int close();

 private:
  int fd_ = -1;
};

// A log opened for reading. Only regular files (or links to them) are read: a
// directory, a pipe or a device is refused without blocking.
struct InputFile {
  UniqueFd fd;
  struct stat status {};
};
InputFile open_input_file(const std::filesystem::path& path);

// Whatever gives bytes: a file, or a buffer in tests. read() returns 0 at the end.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

class FdSource : public ByteSource {
 public:
  FdSource(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  std::size_t read(char* buffer, std::size_t capacity) override;

 private:
  int fd_;
  std::string path_;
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
  explicit LineReader(ByteSource& source, std::size_t buffer_size = 256 * 1024);

  bool next(LogLine& line);

 private:
  bool fill();

  ByteSource& source_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
  bool skip_line_feed_ = false;  // a CR ended the last buffer: a LF next is its pair
  std::string long_line_;        // a line that did not fit in one buffer
};

// Buffered writing to a file descriptor; every failure is a FileError naming the file.
class BufferedWriter {
 public:
  BufferedWriter(int fd, std::string path, std::size_t buffer_size = 256 * 1024);

  void write(std::string_view bytes);
  // Writes a line's text and, when it had one, the platform's line end.
  void write_line(const LogLine& line);
  void flush();

 private:
  void write_all(const char* data, std::size_t size);

  int fd_;
  std::string path_;
  std::string buffer_;
  std::size_t capacity_;
};

// Opens (creating when missing) a file to write into; the caller decides about
// emptying it. Never blocks on a pipe without a reader.
UniqueFd open_output_file(const std::filesystem::path& path, int extra_flags);

bool same_file(const struct stat& a, const struct stat& b);

}  // namespace vorlen
