#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cleaning/clean_file.h"

namespace vorlen {

// One log of a merge.
struct MergeLog {
  std::filesystem::path path;
  std::string label;                   // how messages and the report name it
  std::string character;               // whose log it is
  std::optional<std::int64_t> offset;  // seconds added to its times; nothing: found
};

inline constexpr std::size_t max_merge_logs = 64;

struct MergeRequest {
  std::vector<MergeLog> logs;  // the first one's clock is the merge's; max_merge_logs at most
  std::int64_t tolerance_seconds = 3;
};

// Where a log's offset came from.
enum class OffsetSource {
  reference,       // the first log that holds lines: its own clock
  measured,        // the most common difference of the messages it shares with it
  given,           // the request's
  too_few_shared,  // fewer shared messages than it takes: 0
};

struct MergeLogReport {
  std::string label;
  std::string character;
  std::int64_t offset = 0;
  OffsetSource source = OffsetSource::reference;
  std::uint64_t shared = 0;  // messages found that far apart (measured, too_few_shared)
  std::uint64_t lines_read = 0;
  std::uint64_t lines_written = 0;
  std::uint64_t duplicates_dropped = 0;
};

struct MergeResult {
  CleanResult run;  // how the run ended; counts: lines written and lines read in all
  std::vector<MergeLogReport> logs;
  std::size_t reference_log = 0;  // whose clock the others are set to
};

}  // namespace vorlen
