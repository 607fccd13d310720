#include "cleaning/line_cleaner.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "cleaning/charname_case.h"
#include "cleaning/color_tag.h"
#include "cleaning/log_text.h"
#include "cleaning/log_time.h"
#include "cleaning/unicode_props.h"

namespace vorlen {
namespace {

constexpr auto npos = std::string::npos;
constexpr std::size_t timestamp_chars = 20;
constexpr std::string_view marker = " * ";
constexpr std::string_view translation_open = "{:";
constexpr std::string_view translation_separator = "}@{";  // and one character more
constexpr std::size_t lang_flag_chars = 4;
constexpr std::array<std::string_view, 3> first_person_subjects = {"Vous", "You", "Du"};

// The first " * " from pos on, found by its "*", which few lines hold elsewhere;
// with tag_end, only one that follows a ")" (the end of the channel tag).
std::size_t find_marker(std::string_view text, std::size_t pos = 0, bool tag_end = false) {
  const std::size_t before = tag_end ? 2 : 1;
  for (std::size_t star = pos + before; star + 1 < text.size(); ++star) {
    const void* found = std::memchr(text.data() + star, '*', text.size() - 1 - star);
    if (found == nullptr) break;
    star = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    if (text[star - 1] == ' ' && text[star + 1] == ' ' && (!tag_end || text[star - 2] == ')')) {
      return star - before;
    }
  }
  return npos;
}

// One left-to-right pass over non-overlapping colour tags; text that forms a tag
// only once another is gone stays.
void remove_color_tags(std::string& text) {
  std::size_t read = text.find("@{");
  if (read == npos) return;
  std::size_t write = read;
  while (read < text.size()) {
    std::size_t found = text.find("@{", read);
    if (found == npos) found = text.size();
    std::string::traits_type::move(text.data() + write, text.data() + read, found - read);
    write += found - read;
    if (found == text.size()) break;
    if (is_color_tag_at(text, found)) {
      read = found + 7;
    } else {
      text[write++] = text[found];
      read = found + 1;
    }
  }
  text.resize(write);
}

// Offset just past the separator "}@{" + one character that starts at pos.
std::size_t separator_end(std::string_view text, std::size_t pos) {
  return advance_chars(text, pos + translation_separator.size(), 1);
}

// An ASCII byte above the space, which no white space is: most texts are told by
// one byte, without a look in the character tables.
bool is_visible_ascii(char c) {
  return static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 0x80;
}

std::size_t trailing_white_space_start(std::string_view text, std::size_t end) {
  while (end > 0 && !is_visible_ascii(text[end - 1])) {
    const std::size_t previous = previous_char(text, end);
    if (!is_white_space(code_point_at(text, previous))) break;
    end = previous;
  }
  return end;
}

void remove_leading_white_space(std::string& text) {
  std::size_t start = 0;
  while (start < text.size() && !is_visible_ascii(text[start])) {
    if (!is_white_space(code_point_at(text, start))) break;
    start = advance_chars(text, start, 1);
  }
  if (start != 0) text.erase(0, start);
}

}  // namespace

LineCleaner::LineCleaner(const CleaningOptions& options)
    : keep_color_(options.keep_color),
      keep_channel_(options.keep_channel),
      keep_lang_flag_(options.keep_lang_flag),
      keep_original_part_(options.keep_original_part),
      keep_translated_part_(options.keep_translated_part),
      keep_timestamp_(options.keep_timestamp),
      replace_charname_(options.replace_charname) {
  std::string name;
  append_working_form(options.charname, name);
  charname_ = capitalise_charname(name);
  charname_has_escapes_ = has_escaped_bytes(charname_);
}

std::string LineCleaner::clean(std::string_view line) const {
  std::string work;
  std::string out;
  clean_into(line, work, out);
  return out;
}

void LineCleaner::clean_into(std::string_view line, std::string& work, std::string& out) const {
  const bool has_line_end = !line.empty() && line.back() == '\n';
  if (has_line_end) line.remove_suffix(1);
  clean_into(line, has_line_end, work, out);
}

void LineCleaner::clean_into(std::string_view text, bool has_line_end, std::string& work,
                             std::string& out) const {
  clean_into({text, has_line_end, begins_with_timestamp(text)}, work, out);
}

void LineCleaner::clean_into(const CleanerLine& line, std::string& work, std::string& out) const {
  const std::string_view text = line.text;
  work.clear();
  const bool line_is_utf8 = is_valid_utf8(text);
  if (line_is_utf8) {
    work.append(text);
  } else {
    append_working_form(text, work);
  }
  if (line.has_line_end) work.push_back('\n');

  // A line without a timestamp continues a message: it is message text alone, with
  // no header (channel tag, timestamp, speaker, marker) to take out.
  const bool has_header = line.has_header;
  // Colour tags and translated messages all hold a "{": most lines have none.
  if (work.find('{') != npos) {
    if (!keep_color_) remove_color_tags(work);
    if (has_header) remove_channel_and_timestamp(work);
    remove_translation_parts(work);
  } else if (has_header) {
    remove_channel_and_timestamp(work);
  }
  if (has_header) remove_marker_and_subject(work);
  remove_leading_white_space(work);

  if (line_is_utf8 && !(replace_charname_ && charname_has_escapes_)) {
    out.append(work);
  } else {
    append_raw_bytes(work, out);
  }
}

void LineCleaner::remove_marker_and_subject(std::string& text) const {
  std::size_t p = find_marker(text);
  if (replace_charname_) {
    // A name put in after the marker leaves the first marker where it was.
    const std::size_t name_at = replace_charname(text, p);
    if (name_at != npos && (p == npos || name_at < p + marker.size())) p = find_marker(text);
  }
  if (p != npos) text.erase(p, marker.size());
}

void LineCleaner::remove_channel_and_timestamp(std::string& text) const {
  if (keep_channel_ && keep_timestamp_) return;
  const std::size_t timestamp_end = advance_chars(text, 0, timestamp_chars);
  std::size_t tag_end = timestamp_end;  // the end of what goes after the timestamp
  if (!keep_channel_) {
    // The tag and its ")" go; the " * " after it stays. A ") * " inside the
    // timestamp would make the cut run backwards: then nothing goes.
    if (const std::size_t p = find_marker(text, 0, true); p != npos && p + 1 > timestamp_end) {
      tag_end = p + 1;
    }
  }
  if (keep_timestamp_) {
    text.erase(timestamp_end, tag_end - timestamp_end);
  } else {
    text.erase(0, tag_end);  // one cut for both
  }
}

// Language flag and translated message. The line end is set aside meanwhile, so
// that no cut takes it and glues the next line onto this one.
void LineCleaner::remove_translation_parts(std::string& text) const {
  const std::size_t s = text.find(translation_open);
  if (s == npos) return;
  const bool had_line_end = !text.empty() && text.back() == '\n';
  if (had_line_end) text.pop_back();
  bool needs_line_end = had_line_end;

  if (!keep_lang_flag_) text.erase(s + 1, advance_chars(text, s + 1, lang_flag_chars) - (s + 1));

  const std::size_t e = text.find(translation_separator);
  if (e != npos && e > s) {
    if (!keep_translated_part_) {
      text.resize(separator_end(text, e));
      needs_line_end = true;
    }
    if (!keep_original_part_) {
      const std::size_t t = advance_chars(text, s, keep_lang_flag_ ? 1 + lang_flag_chars : 1);
      if (t <= e) text.erase(t, e - t);  // a separator inside the flag cuts nothing
    }
    const std::size_t e2 = text.find(translation_separator);
    text.erase(e2, separator_end(text, e2) - e2);
    text.erase(s, 1);
  }
  if (needs_line_end) text.push_back('\n');
}

std::size_t LineCleaner::replace_charname(std::string& text, std::size_t marker_at) const {
  std::size_t a;
  const std::size_t brace = keep_color_ ? text.find('}') : npos;
  if (brace != npos) {
    a = brace + 1;
  } else {
    if (marker_at == npos) return npos;
    a = marker_at + marker.size();
  }
  // A one-character prefix in square brackets before the name is skipped.
  if (a < text.size() && text[a] == '[') {
    const std::size_t closing = advance_chars(text, a + 1, 1);
    if (closing < text.size() && text[closing] == ']') a = closing + 1;
  }
  // The name replaced is a whole first-person subject followed by a space: most
  // lines are told apart by their first bytes, before the colon is sought.
  const std::string_view rest = std::string_view(text).substr(a);
  if (std::none_of(first_person_subjects.begin(), first_person_subjects.end(),
                   [rest](std::string_view subject) {
                     return rest.size() > subject.size() && rest.starts_with(subject) &&
                            rest[subject.size()] == ' ';
                   })) {
    return npos;
  }
  std::size_t c = text.find(':', a);
  if (c == npos) c = previous_char(text, text.size());
  // The name ends before the last word ahead of the colon (the verb), the space
  // before that word and any white space between it and the colon.
  const std::size_t word_end = trailing_white_space_start(text, c);
  const std::size_t b = word_end == 0 ? npos : text.rfind(' ', word_end - 1);
  if (b == npos || b <= a) return npos;
  const std::string_view name(text.data() + a, b - a);
  for (std::string_view subject : first_person_subjects) {
    if (name == subject) {
      text.replace(a, b - a, charname_);
      return a;
    }
  }
  return npos;
}

}  // namespace vorlen
