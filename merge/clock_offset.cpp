#include "merge/clock_offset.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>

#include "cleaning/raw_log.h"
#include "merge/message_key.h"

namespace vorlen {
namespace {

// Lines read before a file that has shown no line of the game's is taken for no log.
constexpr std::uint64_t lines_to_recognise = 100;
// A message said that often in the reference ("hi") pairs with too many others to tell
// anything: it is left out of the count.
constexpr std::size_t max_copies_of_one_message = 16;

bool is_blank_line(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

LogSample sample_log(EntryReader& reader, std::string_view character_key,
                     std::size_t max_messages) {
  LogSample sample;
  LogEntry entry;
  std::string key;
  while (sample.messages.size() < max_messages && reader.next(entry)) {
    const std::string_view line = first_line(entry);
    if (sample.non_empty_lines < lines_to_recognise && !is_blank_line(line)) {
      ++sample.non_empty_lines;
      sample.has_log_line = sample.has_log_line || looks_like_raw_log_line(line);
    }
    if (!entry.time) continue;
    const ChatLineParts parts = read_chat_line(line);
    if (!parts.chat) continue;
    key.clear();
    append_message_key(parts, character_key, std::string_view(entry.text).substr(line.size()), key);
    sample.messages.emplace_back(std::hash<std::string>{}(key), *entry.time);
  }
  return sample;
}

FoundOffset find_offset(const LogSample& reference, std::int64_t reference_offset,
                        const LogSample& other) {
  std::unordered_multimap<std::uint64_t, std::int64_t> times;
  for (const auto& [hash, time] : reference.messages) times.emplace(hash, time + reference_offset);
  std::unordered_map<std::int64_t, std::uint64_t> differences;
  for (const auto& [hash, time] : other.messages) {
    if (times.count(hash) > max_copies_of_one_message) continue;
    const auto [first, last] = times.equal_range(hash);
    for (auto copy = first; copy != last; ++copy) ++differences[copy->second - time];
  }
  FoundOffset best;
  for (const auto& [difference, count] : differences) {
    const bool nearer =
        count == best.shared && (difference < 0 ? -difference : difference) <
                                    (best.seconds < 0 ? -best.seconds : best.seconds);
    if (count > best.shared || nearer) best = {difference, count};
  }
  if (!best.found()) return {0, best.shared};
  return best;
}

}  // namespace vorlen
