#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace vorlen {

// A moment as a log's timestamps give it, to the second. Compared field by field,
// year first, so that times order as they do in the log.
struct LogTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // clang-tidy 14 reads the 0 of the defaulted comparison as a null pointer.
  auto operator<=>(const LogTime&) const = default;  // NOLINT(modernize-use-nullptr)
};

// The timestamp at the head of a raw log line, "YYYY/MM/DD HH:MM:SS" (ASCII
// digits), or nothing when the line does not begin with one.
std::optional<LogTime> read_line_time(std::string_view line);

namespace timestamp_words {

// Eight characters as the word a load from memory gives, whatever the byte order;
// with limits, each "0" (a digit's place) becomes 0x76 and every other byte 0x7F:
// what brings a matching byte, xor the pattern, up to 0x7F at most.
constexpr std::uint64_t word_of(std::string_view eight, bool limits = false) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < 8 && i < eight.size(); ++i) {
    const std::size_t shift = std::endian::native == std::endian::little ? i : 7 - i;
    const auto byte = static_cast<unsigned char>(eight[i]);
    const std::uint64_t value = !limits ? byte : byte == '0' ? 0x76 : 0x7F;
    word |= value << (8 * shift);
  }
  return word;
}

inline std::uint64_t load(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The high bits of the bytes among eight that fail a pattern where each "0" stands
// for any ASCII digit: none when they match. A digit xor "0" is 0 to 9 and any other
// byte of the pattern xor itself is 0, which adding the limits leaves below 0x80. A
// byte that fails may carry into the next, which can only fail the match further.
inline std::uint64_t mismatch(const char* bytes, std::uint64_t pattern, std::uint64_t limits) {
  constexpr std::uint64_t high_bits = 0x8080808080808080;
  const std::uint64_t x = load(bytes) ^ pattern;
  return (x | (x + limits)) & high_bits;
}

inline constexpr std::uint64_t date_part = word_of("0000/00/");  // bytes 0 to 7
inline constexpr std::uint64_t date_limits = word_of("0000/00/", true);
inline constexpr std::uint64_t middle_part = word_of("00 00:00");  // bytes 8 to 15
inline constexpr std::uint64_t middle_limits = word_of("00 00:00", true);
inline constexpr std::uint64_t clock_part = word_of("00:00:00");  // bytes 11 to 18
inline constexpr std::uint64_t clock_limits = word_of("00:00:00", true);

}  // namespace timestamp_words

// Whether a raw line begins with a timestamp as read_line_time reads one. A line
// that does not continues the message of the line before it (the game writes a
// message that holds a line break as several lines, the first with the header).
// Asked of every line a run reads: three word compares, without a branch, rather
// than nineteen bytes.
inline bool begins_with_timestamp(std::string_view line) {
  using namespace timestamp_words;
  if (line.size() < 19) return false;
  const char* p = line.data();
  return (mismatch(p, date_part, date_limits) | mismatch(p + 8, middle_part, middle_limits) |
          mismatch(p + 11, clock_part, clock_limits)) == 0;
}

// Which end of a time range a limit gives.
enum class RangeEnd { from, to };

// A limit as a player types it: "YYYY/MM/DD HH:MM:SS", "YYYY/MM/DD HH:MM" or
// "YYYY/MM/DD". The parts left out are the start of that minute or day for a
// "from" limit, and its end for a "to" limit, so that "to 23:30" takes in 23:30:59
// and "to 2023/01/15" the whole day. Nothing when the text is not such a time or a
// part is out of range (month 1-12, day 1-31, hour 0-23, minute and second 0-59).
std::optional<LogTime> parse_time_limit(std::string_view text, RangeEnd end);

// "YYYY/MM/DD HH:MM:SS".
std::string format_log_time(const LogTime& time);

// The moment as seconds counted from 1970/01/01 00:00:00 of the same clock. Days past
// a month's end count on into the next month, as a calendar would.
std::int64_t seconds_of(const LogTime& time);

// The moment that many seconds after 1970/01/01 00:00:00: the inverse of seconds_of
// for every time in range.
LogTime log_time_at(std::int64_t seconds);

}  // namespace vorlen
