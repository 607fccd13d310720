#include "cleaning/unicode_case.h"

#include "cleaning/log_text.h"
#include "cleaning/unicode_tables.h"

namespace vorlen {
namespace {

using unicode_tables::append_mapped;
using unicode_tables::char_record;

enum class CaseKind { cased, ignorable, other };

// Like ICU, a character that is both cased and case-ignorable counts as ignorable.
CaseKind case_kind(char32_t c) {
  const std::uint8_t flags = char_record(c).flags;
  if ((flags & unicode_tables::case_ignorable) != 0) return CaseKind::ignorable;
  return (flags & unicode_tables::cased) != 0 ? CaseKind::cased : CaseKind::other;
}

// True when the nearest character before pos that is not case-ignorable is cased.
bool cased_letter_before(std::u32string_view text, std::size_t pos) {
  for (std::size_t i = pos; i > 0; --i) {
    const CaseKind kind = case_kind(text[i - 1]);
    if (kind != CaseKind::ignorable) return kind == CaseKind::cased;
  }
  return false;
}

// True when the nearest character after pos that is not case-ignorable is cased.
bool cased_letter_after(std::u32string_view text, std::size_t pos) {
  for (std::size_t i = pos + 1; i < text.size(); ++i) {
    const CaseKind kind = case_kind(text[i]);
    if (kind != CaseKind::ignorable) return kind == CaseKind::cased;
  }
  return false;
}

// A capital sigma at pos ends a word: a cased letter before it, none after it.
bool ends_word(std::u32string_view text, std::size_t pos) {
  return cased_letter_before(text, pos) && !cased_letter_after(text, pos);
}

// Appends the lower case of text[from, end), with the whole text as context.
void append_lower(std::u32string_view text, std::size_t from, std::u32string& out) {
  for (std::size_t i = from; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == unicode_tables::final_sigma() && ends_word(text, i)) {
      out.push_back(unicode_tables::final_sigma_lower());
    } else {
      append_mapped(c, char_record(c).lower, out);
    }
  }
}

std::u32string decode(std::string_view text) {
  std::u32string code_points;
  for (std::size_t pos = 0; pos < text.size(); pos = advance_chars(text, pos, 1)) {
    code_points.push_back(code_point_at(text, pos));
  }
  return code_points;
}

std::string encode(std::u32string_view code_points) {
  std::string text;
  for (const char32_t c : code_points) append_code_point(c, text);
  return text;
}

// In ASCII, case folding and lower case are the same: A to Z become a to z.
std::string ascii_lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

std::u32string to_lower(std::u32string_view text) {
  std::u32string lower;
  append_lower(text, 0, lower);
  return lower;
}

std::u32string to_title_word(std::u32string_view text) {
  std::u32string title;
  if (text.empty()) return title;
  append_mapped(text[0], char_record(text[0]).title, title);
  append_lower(text, 1, title);
  return title;
}

std::u32string fold_case(std::u32string_view text) {
  std::u32string folded;
  for (const char32_t c : text) append_mapped(c, char_record(c).fold, folded);
  return folded;
}

std::string to_lower(std::string_view text) {
  return encode(to_lower(decode(text)));
}

std::string to_title_word(std::string_view text) {
  return encode(to_title_word(decode(text)));
}

std::string fold_case(std::string_view text) {
  if (is_ascii(text)) return ascii_lower(text);  // most names: no table to look at
  return encode(fold_case(decode(text)));
}

}  // namespace vorlen
