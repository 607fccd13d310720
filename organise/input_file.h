#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "cleaning/log_files.h"
#include "organise/log_date.h"
#include "organise/manifest_entries.h"
#include "platform/file_error.h"
#include "platform/files.h"

namespace vorlen {

// A log being filed: the open file, where its reading started, how far its lines are
// filed, the name they go under and the date its next undated lines go with.
class InputFile {
 public:
  // key: its path relative to the input folder, its name in the record.
  InputFile(platform::FileHandle file, std::string key, std::string name)
      : file_(std::move(file)), key_(std::move(key)), name_(std::move(name)) {}

  platform::FileHandle& file() { return file_; }
  const std::string& key() const { return key_; }
  const std::string& name() const { return name_; }

  // Reads from offset on (0, or the end of the part an earlier run filed) through
  // source, which reads the file from its position. Throws FileError when the byte
  // before offset cannot be read.
  void start_reading(std::uint64_t offset, std::unique_ptr<ByteSource> source);

  enum class Next { line, end, failed };
  // The next line; after a failed read, failure() tells why.
  Next next(LogLine& line);
  const std::optional<FileError>& failure() const { return failure_; }

  // The line last read is filed.
  void filed();
  // The lines filed from it by this run.
  std::uint64_t lines() const { return lines_; }

  const std::optional<LogDate>& last_date() const { return last_date_; }
  void set_last_date(std::optional<LogDate> date) { last_date_ = std::move(date); }

  // What the record keeps of it: how far it is filed, under which name, and the date
  // its next undated lines go with. Throws FileError when the filed part cannot be
  // read back for its checksum.
  InputRecord record();

 private:
  platform::FileHandle file_;
  std::string key_;
  std::string name_;
  std::uint64_t start_ = 0;
  std::uint64_t filed_ = 0;  // bytes read past start_ whose lines are filed
  std::uint64_t lines_ = 0;
  std::optional<LogDate> last_date_;
  std::unique_ptr<ByteSource> source_;
  std::unique_ptr<LineReader> reader_;  // reads source_
  std::optional<FileError> failure_;
};

}  // namespace vorlen
