/*
 * Turns one log line into its cleaned form by running a fixed series of edits over one text of
 * code points. Each edit works on what the one before it left: colour tags, channel and timestamp,
 * translation parts, name, the " * " separator, leading white space. The separator has to last
 * until the name step, which can find the speaker by it. No state is kept between lines, and
 * whether a line has a header is decided from its bytes before the first edit.
 */
#include "bench/reference_cleaner.h"

#include <array>

#include "cleaning/charname_case.h"
#include "cleaning/log_text.h"
#include "cleaning/unicode_props.h"

namespace vorlen::reference {
namespace {

using Text = std::u32string;
constexpr auto npos = Text::npos;
// The nineteen characters that begins_with_timestamp checks, and the one after them.
constexpr std::size_t timestamp = 20;
constexpr std::size_t lang_flag = 4;
constexpr char32_t escape_base = 0xDC00;

// Decodes bytes: each valid UTF-8 sequence is its code point, any other byte
// escape_base + byte. A surrogate encoded as three bytes (a working-form escape)
// is decoded too when allow_escapes is set.
Text decode(std::string_view bytes, bool allow_escapes) {
  Text text;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t size = valid_sequence_size(p + i, bytes.size() - i);
    // An encoded surrogate is not valid UTF-8, so its size is forced to three; valid characters
    // that start with 0xED take three bytes as well.
    const bool escape = allow_escapes && bytes.size() - i >= 3 && p[i] == 0xED;
    if (escape) size = 3;
    if (size == 0) {
      text.push_back(escape_base + p[i]);
      ++i;
      continue;
    }
    text.push_back(code_point_at(bytes, i));
    i += size;
  }
  return text;
}

std::string encode(const Text& text) {
  std::string bytes;
  for (const char32_t c : text) {
    // Only bytes from 0x80 up can fail to decode, so this range covers the escapes: 0xE9 became
    // U+DCE9 and goes back to 0xE9.
    if (c >= escape_base + 0x80 && c <= escape_base + 0xFF) {
      bytes.push_back(static_cast<char>(c - escape_base));
    } else {
      append_code_point(c, bytes);
    }
  }
  return bytes;
}

// L[a:b] as the steps write it: positions past the end stand for the end.
Text cut(const Text& text, std::size_t from, std::size_t to = npos) {
  if (from >= text.size() || to <= from) return {};
  return text.substr(from, to - from);
}

bool is_hex_digit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'F');
}

void remove_color_tags(Text& text) {
  Text kept;
  for (std::size_t i = 0; i < text.size();) {
    const bool tag = i + 7 <= text.size() && text[i] == U'@' && text[i + 1] == U'{' &&
                     is_hex_digit(text[i + 2]) && is_hex_digit(text[i + 3]) &&
                     is_hex_digit(text[i + 4]) && is_hex_digit(text[i + 5]) && text[i + 6] == U'}';
    if (tag) {
      i += 7;
    } else {
      kept.push_back(text[i++]);
    }
  }
  text = kept;
}

void remove_header(Text& text, const CleaningOptions& options) {
  if (!options.keep_channel) {
    // In "2023/01/01 00:00:05 (SAY) * You say: hi" p is 24, so "(SAY)" goes and " * You say: hi"
    // stays. This comes before the timestamp is cut, as both positions count from the start of the
    // full line.
    const std::size_t p = text.find(U") * ");
    if (p != npos && p + 1 > timestamp) text = cut(text, 0, timestamp) + cut(text, p + 1);
  }
  if (!options.keep_timestamp) text = cut(text, timestamp);
}

// The line end stays out of every cut; a line whose translated text goes gets one.
void remove_translation(Text& text, const CleaningOptions& options) {
  const std::size_t s = text.find(U"{:");
  if (s == npos) return;
  const bool had_line_end = !text.empty() && text.back() == U'\n';
  if (had_line_end) text.pop_back();
  bool line_end = had_line_end;
  if (!options.keep_lang_flag) text = cut(text, 0, s + 1) + cut(text, s + 1 + lang_flag);
  const std::size_t e = text.find(U"}@{");
  if (e != npos && e > s) {
    if (!options.keep_translated_part) {
      text = cut(text, 0, e + 4);
      line_end = true;
    }
    if (!options.keep_original_part) {
      const std::size_t t = options.keep_lang_flag ? s + 1 + lang_flag : s + 1;
      if (t <= e) text = cut(text, 0, t) + cut(text, e);
    }
    // Searched again because dropping the original moves it. "{:en:hi}@{Wsalut" without flag and
    // original is "{}@{Wsalut" here; taking out the "{" and the four characters from "}" leaves
    // "salut".
    const std::size_t e2 = text.find(U"}@{");
    text = cut(text, 0, s) + cut(text, s + 1, e2) + cut(text, e2 + 4);
  }
  if (line_end) text.push_back(U'\n');
}

void replace_name(Text& text, const CleaningOptions& options, const Text& name) {
  std::size_t a;
  if (options.keep_color && text.find(U'}') != npos) {
    a = text.find(U'}') + 1;
  } else {
    const std::size_t p = text.find(U" * ");
    if (p == npos) return;
    a = p + 3;
  }
  if (a + 2 < text.size() && text[a] == U'[' && text[a + 2] == U']') a += 3;
  std::size_t c = text.find(U':', a);
  // Without a colon the last character, normally the line end, is left out. The text is not empty
  // here, since a "}" or " * " was found in it.
  if (c == npos) c = text.size() - 1;
  std::size_t k = 0;
  while (k < c && is_white_space(text[c - 1 - k])) ++k;
  // In "Vous dites : salut" the space before the colon is skipped, so w ends with "dites" and its
  // last space closes the subject "Vous". "You smile happily" gives "You smile", which matches
  // nothing.
  const Text w = cut(text, 0, c - k);
  const std::size_t last_space = w.rfind(U' ');
  if (last_space == npos) return;  // the name would end before the line starts
  const std::size_t b = last_space;
  const Text subject = cut(text, a, b);
  static constexpr std::array<std::u32string_view, 3> subjects = {U"Vous", U"You", U"Du"};
  for (const std::u32string_view s : subjects) {
    if (b > a && subject == s) {
      text = cut(text, 0, a) + name + cut(text, b);
      return;
    }
  }
}

}  // namespace

bool begins_with_timestamp(std::string_view line) {
  constexpr std::string_view pattern = "9999/99/99 99:99:99";  // 9: any digit
  if (line.size() < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool digit = line[i] >= '0' && line[i] <= '9';
    if (pattern[i] == '9' ? !digit : line[i] != pattern[i]) return false;
  }
  return true;
}

std::string clean_line(std::string_view line, const CleaningOptions& options) {
  const bool has_header = begins_with_timestamp(line);
  Text text = decode(line, false);
  // Goes before the translation step, which would take a "}" directly followed by a colour tag for
  // the "}@{" between the two parts.
  if (!options.keep_color) remove_color_tags(text);
  if (has_header) remove_header(text, options);
  remove_translation(text, options);
  if (has_header && options.replace_charname) {
    std::string working;
    append_working_form(options.charname, working);
    replace_name(text, options, decode(capitalise_charname(working), true));
  }
  if (const std::size_t p = text.find(U" * "); has_header && p != npos) {
    text = cut(text, 0, p) + cut(text, p + 3);
  }
  std::size_t start = 0;
  while (start < text.size() && is_white_space(text[start])) ++start;
  return encode(cut(text, start));
}

}  // namespace vorlen::reference
