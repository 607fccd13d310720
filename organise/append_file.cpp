#include "organise/append_file.h"

#include <algorithm>

#include "platform/file_error.h"

namespace vorlen {
namespace {

constexpr std::size_t buffer_size = std::size_t{64} * 1024;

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
  tail_.reset();
  file_ = platform::FileHandle();
}

void AppendFile::start_writing(platform::FileHandle file) {
  file_ = std::move(file);
  writer_.emplace(file_, buffer_size);
}

bool AppendFile::create(const platform::FolderHandle& folder, std::string_view name) {
  std::optional<platform::FileHandle> file = platform::create_file_in(folder, name);
  if (!file) return false;
  identity_ = file->info().identity;
  size_ = 0;
  start_writing(std::move(*file));
  return true;
}

void AppendFile::reopen(const platform::FolderHandle& folder, std::string_view name,
                        const std::optional<platform::FileIdentity>& identity, std::uint64_t size) {
  platform::FileHandle file = platform::reopen_for_append_in(folder, name);
  const platform::FileInfo info = file.info();
  if (identity && info.identity != *identity) {
    throw NotTheCreatedFile(file.path(),
                            "is no longer the file the organiser created there; left as it is");
  }
  if (info.size < size) {
    throw NotTheCreatedFile(file.path(), "is shorter than the organiser wrote it; left as it is");
  }
  identity_ = info.identity;
  size_ = size;
  if (info.size > size) {
    tail_ = platform::open_input_in(folder, name);
    tail_end_ = info.size;
  }
  start_writing(std::move(file));
}

std::size_t AppendFile::bytes_already_there(std::string_view bytes) {
  const std::size_t count =
      static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), tail_end_ - size_));
  std::string there(count, '\0');
  if (tail_->read_at(size_, there.data(), count) == count && there == bytes.substr(0, count)) {
    return count;
  }
  return 0;
}

// Writes bytes, or, while bytes past size_ are compared, only what is not already there.
void AppendFile::write(std::string_view bytes) {
  if (bytes.empty()) return;  // nothing to compare: an empty line's text
  if (tail_) {
    const std::size_t there = bytes_already_there(bytes);
    if (there == 0) size_ = tail_end_;  // something else: the new bytes go after it
    size_ += there;
    bytes.remove_prefix(there);
    if (there == 0 || size_ == tail_end_) tail_.reset();
    if (bytes.empty()) return;
  }
  writer_->write(bytes);
  size_ += bytes.size();
}

void AppendFile::write_line(const LogLine& line) {
  try {
    write(line.text);
    if (line.has_line_end) write(platform_line_end);
  } catch (const FileError&) {
    discard();
    throw;
  }
}

void AppendFile::write_lines(std::string_view lines) {
  try {
    // While bytes past size_ are compared, a line's text and its line end are compared
    // apart, as write_line() does.
    while (tail_ && !lines.empty()) {
      const std::size_t end = lines.find(platform_line_end);
      if (end == std::string_view::npos) break;
      write(lines.substr(0, end));
      write(platform_line_end);
      lines.remove_prefix(end + platform_line_end.size());
    }
    if (!lines.empty()) write(lines);
  } catch (const FileError&) {
    discard();
    throw;
  }
}

void AppendFile::flush() {
  if (!writer_) return;
  try {
    writer_->flush();
  } catch (const FileError&) {
    discard();
    throw;
  }
}

void AppendFile::close() {
  if (!writer_) return;
  flush();
  writer_.reset();
  tail_.reset();
  file_.close();
}

}  // namespace vorlen
