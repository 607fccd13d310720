#pragma once

#include <optional>
#include <string_view>

#include "cleaning/log_files.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace vorlen {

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
  // organiser created): a link there, or another file put in its place, is an error.
  void reopen(const platform::FolderHandle& folder, std::string_view name,
              const platform::FileIdentity& identity);
  bool is_open() const { return writer_.has_value(); }
  // The identity of the open file.
  const platform::FileIdentity& identity() const { return identity_; }

  // Throws FileError; the file is closed then, so nothing is written twice.
  void write_line(const LogLine& line);
  // Writes what is buffered and closes; throws FileError when either fails.
  void close();

 private:
  void start_writing(platform::FileHandle file);
  void discard();

  platform::FileHandle file_;
  std::optional<BufferedWriter> writer_;
  platform::FileIdentity identity_;
};

}  // namespace vorlen
