#include "search/byte_scan.h"

#include <algorithm>
#include <cstring>

#include "cleaning/color_tag.h"
#include "cleaning/log_text.h"
#include "search/fold_variants.h"

namespace vorlen {
namespace {

constexpr std::size_t shortest_useful_ascii = 3;
constexpr std::string_view color_tag_start = "@{";

char lower_ascii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upper_ascii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// How rare a byte is in chat text, higher rarer: letters by their frequency in
// European languages, digits and spaces common (every timestamp has them).
int rarity(char c) {
  static constexpr std::string_view letters = "etaoinsrhldcumfpgwybvkxjqz";
  if (c == ' ') return 0;
  if (c >= '0' && c <= '9') return 1;
  if (const std::size_t at = letters.find(lower_ascii(c)); at != std::string_view::npos) {
    return 2 + static_cast<int>(at);
  }
  return 20;
}

std::size_t rarest_byte(std::string_view bytes) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    if (rarity(bytes[i]) > rarity(bytes[best])) best = i;
  }
  return best;
}

bool equal_any_case(const char* text, std::string_view lower) {
  for (std::size_t i = 0; i < lower.size(); ++i) {
    if (lower_ascii(text[i]) != lower[i]) return false;
  }
  return true;
}

// The longest stretch of ASCII of a folded text.
std::string_view longest_ascii(std::string_view text) {
  std::string_view best;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) continue;
    if (i - start > best.size()) best = text.substr(start, i - start);
    start = i + 1;
  }
  return best;
}

// A byte that is not UTF-8 stands as U+DC00 + byte in the working form.
constexpr char32_t escaped_bytes_start = 0xDC00;

bool is_escaped_byte(char32_t c) {
  return c >= escaped_bytes_start + 0x80 && c <= escaped_bytes_start + 0xFF;
}

// Every character of the folded patterns but the escaped bytes.
std::u32string characters_of(const std::vector<std::string>& folded_patterns) {
  std::u32string characters;
  for (const std::string& pattern : folded_patterns) {
    for (std::size_t i = 0; i < pattern.size();
         i += char_size(static_cast<unsigned char>(pattern[i]))) {
      const char32_t c = code_point_at(pattern, i);
      if (!is_escaped_byte(c)) characters.push_back(c);
    }
  }
  return characters;
}

// The first character of a folded text outside ASCII that is not an escaped byte.
std::u32string first_other_character(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); i += char_size(static_cast<unsigned char>(text[i]))) {
    const char32_t c = code_point_at(text, i);
    if (c >= 0x80 && !is_escaped_byte(c)) return std::u32string(1, c);
  }
  return {};
}

std::size_t memchr_at(const char* data, std::size_t from, std::size_t to, char byte) {
  if (from >= to) return to;
  const void* found = std::memchr(data + from, byte, to - from);
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : to;
}

}  // namespace

ByteScan::ByteScan(const std::vector<std::string>& folded_patterns) {
  const std::vector<FoldVariant> variants = characters_folding_into(characters_of(folded_patterns));
  for (const std::string& pattern : folded_patterns) add_pattern(pattern, variants);
  finders_.push_back({std::string(color_tag_start), false, 0, true});
  mark_pattern_bytes(folded_patterns, variants);
  for (Finder& finder : finders_) finder.anchor = rarest_byte(finder.bytes);
  cursors_.resize(finders_.size());
  found_.resize(finders_.size());
  found_from_.resize(finders_.size());
  restart();
}

void ByteScan::add_pattern(const std::string& folded, const std::vector<FoldVariant>& variants) {
  const std::string_view ascii = longest_ascii(folded);
  std::u32string sought;
  if (ascii.size() >= shortest_useful_ascii || ascii.size() == folded.size()) {
    finders_.push_back({std::string(ascii), true, 0});
    for (const char c : ascii) sought.push_back(static_cast<char32_t>(c));
  } else {
    sought = first_other_character(folded);
    if (sought.empty()) {
      // ASCII and bytes that are not UTF-8, which stand for themselves: seek the first
      // of those bytes.
      std::string raw;
      append_raw_bytes(folded, raw);
      const auto other = std::find_if(raw.begin(), raw.end(),
                                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
      finders_.push_back({std::string(1, *other), false, 0});
      return;
    }
  }
  for (const FoldVariant& variant : variants) {
    if (!holds_any(variant.folded, sought)) continue;
    if (std::none_of(finders_.begin(), finders_.end(),
                     [&](const Finder& finder) { return finder.bytes == variant.bytes; })) {
      finders_.push_back({variant.bytes, false, 0});
    }
  }
}

void ByteScan::mark_pattern_bytes(const std::vector<std::string>& folded_patterns,
                                  const std::vector<FoldVariant>& variants) {
  for (const std::string& pattern : folded_patterns) {
    for (std::size_t i = 0; i < pattern.size();
         i += char_size(static_cast<unsigned char>(pattern[i]))) {
      const char32_t c = code_point_at(pattern, i);
      if (is_escaped_byte(c)) pattern_bytes_[c - escaped_bytes_start] = true;
      if (c >= 0x80) continue;
      pattern_bytes_[static_cast<unsigned char>(lower_ascii(static_cast<char>(c)))] = true;
      pattern_bytes_[static_cast<unsigned char>(upper_ascii(static_cast<char>(c)))] = true;
    }
  }
  for (const FoldVariant& variant : variants) {
    for (const char byte : variant.bytes) pattern_bytes_[static_cast<unsigned char>(byte)] = true;
  }
}

// A colour tag splits a word when what stands on both sides of it (and of the tags
// right after it) may belong to a pattern; a tag between a space and a name does not.
bool ByteScan::may_split_a_pattern(const char* data, std::size_t tag, std::size_t to) const {
  const std::string_view text(data, to);
  if (tag == 0 || !is_color_tag_at(text, tag)) return false;
  std::size_t after = tag;
  while (is_color_tag_at(text, after)) after += color_tag_size;
  return after < to && pattern_bytes_[static_cast<unsigned char>(data[tag - 1])] &&
         pattern_bytes_[static_cast<unsigned char>(data[after])];
}

void ByteScan::restart() {
  std::fill(cursors_.begin(), cursors_.end(), Cursor{});
  std::fill(found_from_.begin(), found_from_.end(), std::string::npos);
}

std::size_t ByteScan::find(std::size_t index, const char* data, std::size_t from, std::size_t to) {
  const Finder& finder = finders_[index];
  Cursor& cursor = cursors_[index];
  const std::size_t size = finder.bytes.size();
  const std::size_t anchor = finder.anchor;
  const char lower = finder.bytes[anchor];
  const char upper = finder.any_case ? upper_ascii(lower) : lower;
  while (from + size <= to) {
    const std::size_t at = from + anchor;
    if (!cursor.known || cursor.lower < at) cursor.lower = memchr_at(data, at, to, lower);
    if (upper != lower && (!cursor.known || cursor.upper < at)) {
      cursor.upper = memchr_at(data, at, to, upper);
    }
    cursor.known = true;
    const std::size_t hit = upper != lower ? std::min(cursor.lower, cursor.upper) : cursor.lower;
    if (hit >= to) return to;
    const std::size_t start = hit - anchor;
    if (start + size > to) return to;
    const bool same = finder.any_case ? equal_any_case(data + start, finder.bytes)
                                      : std::memcmp(data + start, finder.bytes.data(), size) == 0;
    if (same && (!finder.color_tag || may_split_a_pattern(data, start, to))) return start;
    from = start + 1;
  }
  return to;
}

std::size_t ByteScan::next(const char* data, std::size_t from, std::size_t to) {
  std::size_t first = to;
  for (std::size_t i = 0; i < finders_.size(); ++i) {
    if (found_from_[i] == std::string::npos || found_[i] < from) {
      found_[i] = find(i, data, from, to);
      found_from_[i] = from;
    }
    first = std::min(first, found_[i]);
  }
  return first;
}

bool ByteScan::may_hold(std::string_view text) const {
  for (std::size_t i = 0; i + 1 < finders_.size(); ++i) {  // the last seeks colour tags
    const Finder& finder = finders_[i];
    if (!finder.any_case) {
      if (text.find(finder.bytes) != std::string_view::npos) return true;
      continue;
    }
    for (std::size_t at = 0; at + finder.bytes.size() <= text.size(); ++at) {
      if (equal_any_case(text.data() + at, finder.bytes)) return true;
    }
  }
  return false;
}

}  // namespace vorlen
