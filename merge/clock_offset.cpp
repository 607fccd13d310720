#include "merge/clock_offset.h"

#include <algorithm>
#include <cstdlib>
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
  SpeakerKeys speakers;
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
    append_message_key(parts, speakers.key_of(parts, character_key),
                       std::string_view(entry.text).substr(line.size()), key);
    sample.messages.emplace_back(std::hash<std::string>{}(key), *entry.time);
  }
  return sample;
}

namespace {

// The differences of every pair of copies of one message, sorted.
std::vector<std::int64_t> differences(const LogSample& reference, std::int64_t reference_offset,
                                      const LogSample& other) {
  std::unordered_multimap<std::uint64_t, std::int64_t> times;
  for (const auto& [hash, time] : reference.messages) times.emplace(hash, time + reference_offset);
  std::vector<std::int64_t> found;
  for (const auto& [hash, time] : other.messages) {
    if (times.count(hash) > max_copies_of_one_message) continue;
    const auto [first, last] = times.equal_range(hash);
    for (auto copy = first; copy != last; ++copy) found.push_back(copy->second - time);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Whether a difference that count messages lie within the tolerance of, and exact lie
// at, is better than best (its exact count in best_exact).
bool is_better(std::int64_t difference, std::uint64_t count, std::uint64_t exact,
               const FoundOffset& best, std::uint64_t best_exact) {
  if (count != best.shared) return count > best.shared;
  if (exact != best_exact) return exact > best_exact;
  return std::abs(difference) < std::abs(best.seconds);
}

}  // namespace

FoundOffset find_offset(const LogSample& reference, std::int64_t reference_offset,
                        const LogSample& other, std::int64_t tolerance) {
  const std::vector<std::int64_t> found = differences(reference, reference_offset, other);
  FoundOffset best;
  std::uint64_t best_exact = 0;
  std::int64_t median = 0;  // of the differences that agree with the best one
  auto low = found.begin();
  auto high = found.begin();
  for (auto at = found.begin(); at != found.end();) {
    const auto next = std::upper_bound(at, found.end(), *at);
    while (*low < *at - tolerance) ++low;
    while (high != found.end() && *high <= *at + tolerance) ++high;
    const auto count = static_cast<std::uint64_t>(high - low);
    const auto exact = static_cast<std::uint64_t>(next - at);
    if (is_better(*at, count, exact, best, best_exact)) {
      best = {*at, count};
      best_exact = exact;
      median = *(low + (high - low) / 2);
    }
    at = next;
  }
  if (!best.found()) return {0, best.shared};
  return {median, best.shared};
}

}  // namespace vorlen
