#include "batch/charname_folder.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "cleaning/log_text.h"

namespace vorlen {

std::string lower_case_charname(std::string_view name) {
  std::string working;
  append_working_form(name, working);
  icu::UnicodeString text;
  for (std::size_t pos = 0; pos < working.size(); pos = advance_chars(working, pos, 1)) {
    text.append(static_cast<UChar32>(code_point_at(working, pos)));
  }
  // Lone surrogates, which stand for the bytes that are not UTF-8, have no case.
  text.toLower(icu::Locale::getRoot());
  std::string lowered;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    append_code_point(static_cast<char32_t>(text.char32At(i)), lowered);
  }
  std::string raw;
  append_raw_bytes(lowered, raw);
  return raw;
}

bool is_usable_charname(std::string_view lower_name) {
  if (lower_name == "." || lower_name == "..") return false;
  return lower_name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace vorlen
