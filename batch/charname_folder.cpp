#include "batch/charname_folder.h"

#include "cleaning/log_text.h"
#include "cleaning/unicode_case.h"

namespace vorlen {

std::string lower_case_charname(std::string_view name) {
  std::string working;
  append_working_form(name, working);
  // Escaped bytes, which stand for the bytes that are not UTF-8, have no case.
  const std::string lowered = to_lower(std::string_view(working));
  std::string raw;
  append_raw_bytes(lowered, raw);
  return raw;
}

bool is_usable_charname(std::string_view lower_name) {
  if (lower_name == "." || lower_name == "..") return false;
  return lower_name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace vorlen
