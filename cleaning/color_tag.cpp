#include "cleaning/color_tag.h"

namespace vorlen {
namespace {

bool is_color_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

}  // namespace

bool is_color_tag_at(std::string_view text, std::size_t pos) {
  if (pos > text.size() || text.size() - pos < color_tag_size) return false;
  if (text[pos] != '@' || text[pos + 1] != '{' || text[pos + 6] != '}') return false;
  for (std::size_t i = 2; i < 6; ++i) {
    if (!is_color_digit(text[pos + i])) return false;
  }
  return true;
}

CssColor css_color_of_tag(std::string_view text, std::size_t pos) {
  const char r = text[pos + 2];
  const char g = text[pos + 3];
  const char b = text[pos + 4];
  return CssColor{{'#', r, r, g, g, b, b}};
}

}  // namespace vorlen
