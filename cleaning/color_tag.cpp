/*
 * Doubles each of a tag's first three digits: @{F80A} gives #FF8800.
 */
#include "cleaning/color_tag.h"

namespace vorlen {

CssColor css_color_of_tag(std::string_view text, std::size_t pos) {
  const char r = text[pos + 2];
  const char g = text[pos + 3];
  const char b = text[pos + 4];
  return CssColor{{'#', r, r, g, g, b, b}};
}

}  // namespace vorlen
