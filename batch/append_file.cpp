/*
 * Keeps a file handle and the buffered writer on it in step: create or reopen sets up both through
 * start_writing, write_line fills the buffer, and close flushes it. The writer's existence is the
 * open state, so write_line needs a successful create or reopen first. A failed write or flush
 * drops both, and a later close then does nothing.
 */
#include "batch/append_file.h"

#include "cleaning/file_error.h"

namespace vorlen {
namespace {

constexpr std::size_t buffer_size = 64 * 1024;

}  // namespace

AppendFile::~AppendFile() {
  try {
    if (writer_) writer_->flush();
  } catch (const FileError&) {
    // Only reached when an earlier failure is already on its way to the caller.
  }
}

void AppendFile::discard() {
  // The writer goes first because it was built on file_.
  writer_.reset();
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
  start_writing(std::move(*file));
  return true;
}

void AppendFile::reopen(const platform::FolderHandle& folder, std::string_view name,
                        const platform::FileIdentity& identity) {
  platform::FileHandle file = platform::reopen_for_append_in(folder, name);
  // The identity comes from the opened handle, not from the name, so a swap after opening cannot
  // mislead the check.
  if (file.info().identity != identity) {
    throw FileError(file.path(), "is no longer the file this run created there; left as it is");
  }
  identity_ = identity;
  start_writing(std::move(file));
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
  file_.close();
}

}  // namespace vorlen
