#include "cleaning/log_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cleaning/file_error.h"

namespace vorlen {
namespace {

void clear_non_blocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.release();
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  close();
}

int UniqueFd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

int UniqueFd::close() {
  if (fd_ < 0) return 0;
  const int result = ::close(release());
  return result == 0 ? 0 : errno;
}

InputFile open_input_file(const std::filesystem::path& path) {
  // Non-blocking, so that a pipe in the way cannot hang the program before it is refused.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0)
    throw FileError(path.string(), "cannot open for reading: " + system_reason(errno));
  InputFile input;
  if (::fstat(fd.get(), &input.status) != 0) {
    throw FileError(path.string(), "cannot read: " + system_reason(errno));
  }
  if (S_ISDIR(input.status.st_mode)) {
    throw FileError(path.string(), "is a directory, not a log file");
  }
  if (!S_ISREG(input.status.st_mode)) {
    throw FileError(path.string(), "is not a regular file (a pipe, socket or device)");
  }
  clear_non_blocking(fd.get());
  input.fd = std::move(fd);
  return input;
}

UniqueFd open_output_file(const std::filesystem::path& path, int extra_flags) {
  UniqueFd fd(::open(path.c_str(),
                     O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | extra_flags, 0666));
  if (fd.get() < 0)
    throw FileError(path.string(), "cannot open for writing: " + system_reason(errno));
  clear_non_blocking(fd.get());
  return fd;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::size_t FdSource::read(char* buffer, std::size_t capacity) {
  while (true) {
    const ssize_t count = ::read(fd_, buffer, capacity);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) throw FileError(path_, "cannot read: " + system_reason(errno));
  }
}

LineReader::LineReader(ByteSource& source, std::size_t buffer_size)
    : source_(source), buffer_(buffer_size) {}

bool LineReader::fill() {
  if (at_end_) return false;
  const std::size_t count = source_.read(buffer_.data(), buffer_.size());
  if (count == 0) {
    at_end_ = true;
    return false;
  }
  begin_ = 0;
  end_ = count;
  return true;
}

bool LineReader::next(LogLine& line) {
  long_line_.clear();
  bool carrying = false;
  while (true) {
    if (begin_ == end_ && !fill()) {
      if (!carrying) return false;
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
    const std::size_t limit = line_feed ? static_cast<std::size_t>(line_feed - start) : available;
    const auto* carriage_return = static_cast<const char*>(std::memchr(start, '\r', limit));

    std::size_t length;
    std::size_t line_end_size = 1;
    if (carriage_return) {
      length = static_cast<std::size_t>(carriage_return - start);
      if (length + 1 < available) {
        if (start[length + 1] == '\n') line_end_size = 2;
      } else {
        skip_line_feed_ = true;
      }
    } else if (line_feed) {
      length = limit;
    } else {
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

BufferedWriter::BufferedWriter(int fd, std::string path, std::size_t buffer_size)
    : fd_(fd), path_(std::move(path)), capacity_(buffer_size) {
  buffer_.reserve(capacity_);
}

void BufferedWriter::write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > capacity_) {
    flush();
    if (bytes.size() >= capacity_) {
      write_all(bytes.data(), bytes.size());
      return;
    }
  }
  buffer_.append(bytes);
}

void BufferedWriter::write_line(const LogLine& line) {
  write(line.text);
  if (line.has_line_end) write(platform_line_end);
}

void BufferedWriter::flush() {
  write_all(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void BufferedWriter::write_all(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = ::write(fd_, data, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      const int error = count < 0 ? errno : ENOSPC;
      throw FileError(path_, "cannot write: " + system_reason(error));
    }
    data += count;
    size -= static_cast<std::size_t>(count);
  }
}

}  // namespace vorlen
