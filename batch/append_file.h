#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cleaning/log_files.h"
#include "platform/files.h"

namespace vorlen {

// An output file of the organiser, opened for appending and written through a buffer.
class AppendFile {
 public:
  enum class Opening {
    create_new,  // the file must not exist yet: anything standing there is refused
    reopen,      // a file this run created: append to it, never through a link
  };

  AppendFile() = default;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile();  // closes without reporting; call close() to hear of failures

  // Opens the file. Returns false only when Opening::create_new finds something
  // already there; throws FileError for every other failure.
  bool open(const std::filesystem::path& path, Opening opening);
  bool is_open() const { return writer_.has_value(); }
  // The identity of the open file.
  const platform::FileIdentity& identity() const { return identity_; }

  // Throws FileError; the file is closed then, so nothing is written twice.
  void write_line(const LogLine& line);
  // Writes what is buffered and closes; throws FileError when either fails.
  void close();

 private:
  void discard();

  platform::FileHandle file_;
  std::optional<BufferedWriter> writer_;
  platform::FileIdentity identity_;
};

}  // namespace vorlen
