#include "cleaning/charname_case.h"

#include <unicode/locid.h>
#include <unicode/stringoptions.h>
#include <unicode/unistr.h>

#include "cleaning/log_text.h"

namespace vorlen {
namespace {

icu::UnicodeString to_unicode(std::string_view text) {
  icu::UnicodeString result;
  for (std::size_t pos = 0; pos < text.size(); pos = advance_chars(text, pos, 1)) {
    result.append(static_cast<UChar32>(code_point_at(text, pos)));
  }
  return result;
}

void append_working(const icu::UnicodeString& text, std::string& out) {
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    append_code_point(static_cast<char32_t>(text.char32At(i)), out);
  }
}

void append_capitalised(std::string_view piece, std::string& out) {
  icu::UnicodeString text = to_unicode(piece);
  // The whole piece is one word whose very first character is title-cased, even
  // when it is not a letter.
  text.toTitle(nullptr, icu::Locale::getRoot(),
               U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_BREAK_ADJUSTMENT);
  append_working(text, out);
}

}  // namespace

std::string capitalise_charname(std::string_view name) {
  std::string result;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = name.find(' ', start);
    append_capitalised(name.substr(start, space - start), result);
    if (space == std::string_view::npos) break;
    result.push_back(' ');
    start = space + 1;
  }
  return result;
}

}  // namespace vorlen
