#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "batch/charname_from_file.h"
#include "merge/log_merge.h"
#include "platform/path_utf8.h"
#include "support/temp_dir.h"

namespace vorlen::test {

// A log of a merge as a test writes it: its file name (log_NAME...), its text, an
// offset given by hand, and whether it is written at all (a missing log is not).
struct LogFile {
  std::string file_name;
  std::string text;
  std::optional<std::int64_t> offset = std::nullopt;
  bool written = true;
};

struct MergeOutcome {
  MergeResult result;
  std::string output;  // what the merge wrote, or "(none)" when it wrote nothing
};

// Writes the logs into dir and merges them into dir/merged.txt.
inline MergeRequest write_logs(const TempDir& dir, const std::vector<LogFile>& logs) {
  MergeRequest request;
  for (const LogFile& log : logs) {
    const std::filesystem::path path = dir.path() / platform::path_from_utf8(log.file_name);
    if (log.written && !std::filesystem::exists(path)) write_file(path, log.text);
    const std::string base_name = platform::path_to_utf8(path.filename());
    request.logs.push_back(
        {path, log.file_name, charname_from_file_name(base_name).value_or(""), log.offset});
  }
  return request;
}

inline MergeOutcome merge_files(const TempDir& dir, const std::vector<LogFile>& logs) {
  const std::filesystem::path output = dir / "merged.txt";
  MergeOutcome outcome{merge_logs(write_logs(dir, logs), output), "(none)"};
  if (std::filesystem::exists(output)) outcome.output = read_file(output);
  return outcome;
}

}  // namespace vorlen::test
