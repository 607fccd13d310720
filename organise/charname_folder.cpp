#include "organise/charname_folder.h"

#include <array>

#include "cleaning/log_text.h"
#include "cleaning/unicode_case.h"
#include "cleaning/unicode_props.h"

namespace vorlen {
namespace {

// The characters that Windows does not allow in a file name; "/" and "\" also
// separate folders.
constexpr std::string_view forbidden_characters = "/\\:*?\"<>|";

bool holds_control_character(std::string_view bytes) {
  std::string working;
  append_working_form(bytes, working);
  for (std::size_t pos = 0; pos < working.size(); pos = advance_chars(working, pos, 1)) {
    if (is_control(code_point_at(working, pos))) return true;
  }
  return false;
}

bool equals_ignoring_ascii_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c =
        text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

// Windows opens a device for these names, whatever follows their first dot, and
// ignores spaces before that dot.
bool is_reserved_device_name(std::string_view name) {
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  for (const std::string_view device : {"con", "prn", "aux", "nul"}) {
    if (equals_ignoring_ascii_case(stem, device)) return true;
  }
  // The ports 1 to 9, written with a digit or with a superscript "¹", "²" or "³".
  constexpr std::array<std::string_view, 12> port_numbers = {
      "1", "2", "3", "4", "5", "6", "7", "8", "9", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
  if (stem.size() < 4) return false;
  const std::string_view kind = stem.substr(0, 3);
  if (!equals_ignoring_ascii_case(kind, "com") && !equals_ignoring_ascii_case(kind, "lpt")) {
    return false;
  }
  for (const std::string_view number : port_numbers) {
    if (stem.substr(3) == number) return true;
  }
  return false;
}

}  // namespace

std::string lower_case_charname(std::string_view name) {
  std::string working;
  append_working_form(name, working);
  // Escaped bytes, which stand for the bytes that are not UTF-8, have no case.
  const std::string lowered = to_lower(working);
  std::string raw;
  append_raw_bytes(lowered, raw);
  return raw;
}

bool is_usable_charname(std::string_view lower_name) {
  if (lower_name.empty()) return true;
  if (lower_name.back() == '.' || lower_name.back() == ' ') return false;  // also "." and ".."
  return lower_name.find_first_of(forbidden_characters) == std::string_view::npos &&
         !holds_control_character(lower_name) && !is_reserved_device_name(lower_name);
}

}  // namespace vorlen
