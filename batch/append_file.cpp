#include "batch/append_file.h"

#include "cleaning/file_error.h"
#include "platform/path_utf8.h"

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
  writer_.reset();
  file_ = platform::FileHandle();
}

bool AppendFile::open(const std::filesystem::path& path, Opening opening) {
  std::optional<platform::FileHandle> file =
      platform::open_for_append(path, opening == Opening::create_new);
  if (!file) return false;
  const platform::FileInfo info = file->info();
  if (info.kind != platform::FileKind::regular) {
    throw FileError(platform::path_to_utf8(path), "is not a regular file");
  }
  identity_ = info.identity;
  file_ = std::move(*file);
  writer_.emplace(file_, buffer_size);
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
  file_.close();
}

}  // namespace vorlen
