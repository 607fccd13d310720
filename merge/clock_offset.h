#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "merge/log_entries.h"

namespace vorlen {

// The first chat lines of a log, each as the hash of its message key and its time,
// from which the offset between two logs' clocks is found; and what the first lines
// tell of the file.
struct LogSample {
  std::vector<std::pair<std::uint64_t, std::int64_t>> messages;  // key hash, seconds
  std::uint64_t non_empty_lines = 0;                             // among the lines read
  bool has_log_line = false;  // one of them begins as the game's lines do
};

inline constexpr std::size_t offset_sample_lines = 10000;
inline constexpr std::uint64_t min_shared_messages = 3;

// Reads the log's entries up to its first max_messages chat lines (or its end).
// character_key: speaker_key of the log's character.
LogSample sample_log(EntryReader& reader, std::string_view character_key,
                     std::size_t max_messages = offset_sample_lines);

struct FoundOffset {
  std::int64_t seconds = 0;  // to add to the other log's times
  std::uint64_t shared = 0;  // messages that lie that far apart
  bool found() const { return shared >= min_shared_messages; }
};

// The most common difference between the times of the messages both samples hold,
// the reference's times taken with reference_offset added. Two clients hear a message
// a second or two apart, so a difference counts every shared message that lies within
// the tolerance of it; of two that count as many, the one more messages lie exactly at
// wins, then the smaller. The offset is the median of the differences that count for
// the winner. Not found when fewer than min_shared_messages count.
FoundOffset find_offset(const LogSample& reference, std::int64_t reference_offset,
                        const LogSample& other, std::int64_t tolerance);

}  // namespace vorlen
