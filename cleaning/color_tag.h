#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vorlen {

// The game's colour tags: "@{RGBA}", four upper-case hex digits, each a 4-bit
// channel. A colour holds from its tag to the next colour tag or the end of the
// line. Tags written with lower-case digits are not colour tags: they are text.
inline constexpr std::size_t color_tag_size = 7;

inline bool is_color_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// True when a colour tag starts at pos. Inline: most callers ask at every byte.
inline bool is_color_tag_at(std::string_view text, std::size_t pos) {
  if (pos > text.size() || text.size() - pos < color_tag_size) return false;
  if (text[pos] != '@' || text[pos + 1] != '{' || text[pos + 6] != '}') return false;
  for (std::size_t i = 2; i < 6; ++i) {
    if (!is_color_digit(text[pos + i])) return false;
  }
  return true;
}

// A colour as CSS writes it: "#RRGGBB", each digit of the tag doubled, alpha left out.
struct CssColor {
  std::array<char, 7> hex;

  std::string_view text() const { return {hex.data(), hex.size()}; }
};

// The colour of the tag that starts at pos (is_color_tag_at(text, pos) holds).
CssColor css_color_of_tag(std::string_view text, std::size_t pos);

// Walks a line from left to right over non-overlapping colour tags: calls
// on_text(part) for each stretch of text between tags (never empty) and
// on_color(color) for each tag, in the order they stand in the line.
template <class OnText, class OnColor>
void split_color_tags(std::string_view text, OnText&& on_text, OnColor&& on_color) {
  std::size_t start = 0;
  std::size_t search = 0;
  while (true) {
    const std::size_t found = text.find("@{", search);
    if (found == std::string_view::npos) break;
    if (!is_color_tag_at(text, found)) {
      search = found + 1;
      continue;
    }
    if (found > start) on_text(text.substr(start, found - start));
    on_color(css_color_of_tag(text, found));
    start = search = found + color_tag_size;
  }
  if (start < text.size()) on_text(text.substr(start));
}

}  // namespace vorlen
