/*
 * Converts clock offsets between seconds and signed text such as "+01:30" or "+01:30:05". Reading
 * takes just these two lengths, while writing drops seconds that are 0 and lets the hours grow
 * past two digits, so 100 hours or more does not read back.
 */
#include "merge/offset_text.h"

#include <array>
#include <cstdio>

namespace vorlen {
namespace {

// The two ASCII digits at pos, or -1.
int two_digits_at(std::string_view text, std::size_t pos) {
  if (pos + 2 > text.size()) return -1;
  const char tens = text[pos];
  const char ones = text[pos + 1];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return -1;
  return (tens - '0') * 10 + (ones - '0');
}

}  // namespace

std::optional<std::int64_t> parse_offset(std::string_view text) {
  // Checked first, so that the fixed positions read below exist.
  if (text.size() != 6 && text.size() != 9) return std::nullopt;
  if ((text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
  const int hours = two_digits_at(text, 1);
  const int minutes = two_digits_at(text, 4);
  int seconds = 0;
  if (text.size() == 9) {
    if (text[6] != ':') return std::nullopt;
    seconds = two_digits_at(text, 7);
  }
  // The tests below 0 catch the -1 of two_digits_at; hours may go up to 99.
  if (hours < 0 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) {
    return std::nullopt;
  }
  // "-01:30" gives 3600 + 1800 = 5400, returned as -5400.
  const std::int64_t total = std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds;
  return text[0] == '-' ? -total : total;
}

std::string offset_text(std::int64_t seconds) {
  const char sign = seconds < 0 ? '-' : '+';
  // The sign is set aside so that the divisions work on a positive size: -3725 gives 1, 2 and 5,
  // written "-01:02:05".
  const std::int64_t size = seconds < 0 ? -seconds : seconds;
  std::array<char, 32> text{};
  const long long hours = size / 3600;
  const long long minutes = size / 60 % 60;
  const long long rest = size % 60;
  if (rest == 0) {
    std::snprintf(text.data(), text.size(), "%c%02lld:%02lld", sign, hours, minutes);
  } else {
    std::snprintf(text.data(), text.size(), "%c%02lld:%02lld:%02lld", sign, hours, minutes, rest);
  }
  return text.data();
}

}  // namespace vorlen
