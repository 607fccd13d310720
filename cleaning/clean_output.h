#pragma once

#include <filesystem>
#include <optional>

#include "cleaning/log_files.h"
#include "platform/files.h"

namespace vorlen {

// The output of a cleaning run. A regular file, or a path where nothing stands yet,
// is written into a new temporary file beside it (beside the file it points to, when
// it is a link) that takes its place only on commit(), with the old file's permission
// bits: until then, and for good when the run fails or is stopped, the old file stays
// exactly as it was. Anything else (a pipe, a terminal, a device) is written directly.
class CleanOutput {
 public:
  // existing is what stands at output now (file_info), nothing when nothing does.
  CleanOutput(const std::filesystem::path& output,
              const std::optional<platform::FileInfo>& existing);
  CleanOutput(const CleanOutput&) = delete;
  CleanOutput& operator=(const CleanOutput&) = delete;
  // Without commit(): removes the temporary file.
  ~CleanOutput();

  BufferedWriter& writer() { return writer_; }
  // Writes what is buffered, closes, and puts the new file in place of the old.
  void commit();

 private:
  std::filesystem::path target_;                      // the file to replace
  std::optional<platform::TemporaryFile> temporary_;  // while it exists; its handle is file_
  std::optional<std::filesystem::perms> permissions_;
  platform::FileHandle file_;
  BufferedWriter writer_;
};

}  // namespace vorlen
