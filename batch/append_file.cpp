#include "batch/append_file.h"

#include <fcntl.h>

#include <cerrno>

#include "cleaning/file_error.h"

namespace vorlen {
namespace {

constexpr std::size_t buffer_size = 64 * 1024;

int open_flags(AppendFile::Opening opening) {
  const int common = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
  return opening == AppendFile::Opening::create_new ? common | O_CREAT | O_EXCL : common | O_CREAT;
}

}  // namespace

AppendFile::~AppendFile() {
  try {
    if (writer_) writer_->flush();
  } catch (const FileError&) {
    // Only reached when an earlier failure is already on its way to the caller.
  }
}

void AppendFile::discard() {
  writer_.reset();
  fd_.close();
}

bool AppendFile::open(const std::filesystem::path& path, Opening opening) {
  path_ = path.string();
  UniqueFd fd(::open(path.c_str(), open_flags(opening), 0666));
  if (fd.get() < 0) {
    if (errno == EEXIST && opening == Opening::create_new) return false;
    throw FileError(path_, "cannot open for appending: " + system_reason(errno));
  }
  if (::fstat(fd.get(), &status_) != 0) {
    throw FileError(path_, "cannot write: " + system_reason(errno));
  }
  if (!S_ISREG(status_.st_mode)) throw FileError(path_, "is not a regular file");
  fd_ = std::move(fd);
  writer_.emplace(fd_.get(), path_, buffer_size);
  return true;
}

void AppendFile::write_line(const LogLine& line) {
  try {
    writer_->write_line(line);
  } catch (const FileError&) {
    discard();
    throw;
  }
}

void AppendFile::close() {
  if (!writer_) return;
  try {
    writer_->flush();
  } catch (const FileError&) {
    discard();
    throw;
  }
  writer_.reset();
  if (const int error = fd_.close(); error != 0) {
    throw FileError(path_, "cannot write: " + system_reason(error));
  }
}

}  // namespace vorlen
