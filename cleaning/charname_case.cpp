#include "cleaning/charname_case.h"

#include "cleaning/unicode_case.h"

namespace vorlen {

std::string capitalise_charname(std::string_view name) {
  std::string result;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = name.find(' ', start);
    // The whole piece is one word whose very first character is title-cased, even
    // when it is not a letter.
    result += to_title_word(name.substr(start, space - start));
    if (space == std::string_view::npos) break;
    result.push_back(' ');
    start = space + 1;
  }
  return result;
}

}  // namespace vorlen
