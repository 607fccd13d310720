#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cleaning/log_files.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace vorlen {

// A file that is not, or no longer, the one the organiser created under its name.
class NotTheCreatedFile : public FileError {
 public:
  using FileError::FileError;
};

// An output file of the organiser, opened for appending relative to its open folder,
// never through a link, and written through a buffer.
class AppendFile {
 public:
  AppendFile() = default;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile();  // closes without reporting; call close() to hear of failures

  // Creates the file name in folder. Returns false when anything already stands
  // there; throws FileError for every other failure (a link there is named as one).
  bool create(const platform::FolderHandle& folder, std::string_view name);
  // Opens the file name in folder, which must be the file of that identity (one the
  // organiser created; any regular file when the identity is unknown) and hold at
  // least size bytes, the bytes the organiser knows it wrote: a link there is a
  // FileError, another file or a shorter one NotTheCreatedFile. Bytes past size (lines
  // written after the last record by a run that was killed) are compared with the
  // lines written next, which are written only where they differ.
  void reopen(const platform::FolderHandle& folder, std::string_view name,
              const std::optional<platform::FileIdentity>& identity, std::uint64_t size);
  bool is_open() const { return writer_.has_value(); }
  // The identity of the open file.
  const platform::FileIdentity& identity() const { return identity_; }
  // The bytes of the file that the organiser knows it wrote, buffered ones included.
  std::uint64_t size() const { return size_; }

  // Throws FileError; the file is closed then, so nothing is written twice.
  void write_line(const LogLine& line);
  // Writes lines as write_line() wrote them, each with its line end but perhaps the
  // last; the same guarantees.
  void write_lines(std::string_view lines);
  // Writes what is buffered; throws FileError (and closes) when that fails.
  void flush();
  // Writes what is buffered and closes; throws FileError when either fails.
  void close();

 private:
  void start_writing(platform::FileHandle file);
  void discard();
  void write(std::string_view bytes);
  // How many of bytes already stand in the file past size_; 0 ends the comparing.
  std::size_t bytes_already_there(std::string_view bytes);

  platform::FileHandle file_;
  std::optional<BufferedWriter> writer_;
  platform::FileIdentity identity_;
  std::uint64_t size_ = 0;
  std::optional<platform::FileHandle> tail_;  // the file, while bytes past size_ are compared
  std::uint64_t tail_end_ = 0;
};

}  // namespace vorlen
