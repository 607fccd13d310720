/*
 * Takes the speaker's word out of a raw line and brings names into a form that can be compared.
 * The line is cut at its marker, system lines are turned away by what stands before it, and the
 * message's first word is then classed by exact spelling. The names in the results are views into
 * the line, so the line must outlive them.
 */
#include "cleaning/speaker.h"

#include <algorithm>
#include <array>

#include "cleaning/color_tag.h"
#include "cleaning/log_text.h"
#include "cleaning/unicode_case.h"

namespace vorlen {
namespace {

constexpr std::string_view marker = " * ";
constexpr std::string_view system_tag = "(SYSTEM";
constexpr std::array<std::string_view, 3> first_person = {"You", "Vous", "Du"};

std::string_view skip_color_tags(std::string_view text) {
  while (is_color_tag_at(text, 0)) text.remove_prefix(color_tag_size);
  return text;
}

// Passes over "[n] ", the prefix of a dynamic channel's messages (n one character).
std::string_view skip_channel_prefix(std::string_view text) {
  if (text.size() < 3 || text.front() != '[') return text;
  // For "[2] Hi" the character is one byte, so close is 2, where the "]" stands. A longer
  // character may put close past the end, hence the size test before text[close].
  const std::size_t close = 1 + char_size(static_cast<unsigned char>(text[1]));
  if (close >= text.size() || text[close] != ']') return text;
  text.remove_prefix(close + 1);
  if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

std::string_view first_word(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size()) {
    const char c = text[end];
    if (c == ' ' || c == ':' || c == '\n' || c == '\r' || c == '\t') break;
    if (c == '@' && is_color_tag_at(text, end)) break;
    ++end;
  }
  std::string_view word = text.substr(0, end);
  // Takes off a whole run, so "Bob..." gives "Bob"; a word of punctuation alone becomes empty, and
  // the line then has no speaker.
  while (!word.empty() && std::string_view(".,;!?").find(word.back()) != std::string_view::npos) {
    word.remove_suffix(1);
  }
  return word;
}

}  // namespace

// Found by its "*", which few lines hold before it: a search for the space would stop
// at every word of the timestamp.
std::size_t find_message_marker(std::string_view line) {
  // Starting at 1 keeps line[star - 1] inside the line, and the loop condition does the same for
  // line[star + 1].
  for (std::size_t star = line.find('*', 1);
       star != std::string_view::npos && star + 1 < line.size(); star = line.find('*', star + 1)) {
    if (line[star - 1] == ' ' && line[star + 1] == ' ') return star - 1;
  }
  return std::string_view::npos;
}

LineSpeaker line_speaker(std::string_view raw_line) {
  const std::size_t p = find_message_marker(raw_line);
  if (p == std::string_view::npos) return {};
  // Only the part before the marker is searched, so a message that quotes "(SYSTEM" keeps its
  // speaker.
  if (raw_line.substr(0, p).find(system_tag) != std::string_view::npos) return {};
  std::string_view message = skip_color_tags(raw_line.substr(p + marker.size()));
  // Colour tags may stand on either side of the channel prefix, so they are skipped again after
  // it.
  message = skip_color_tags(skip_channel_prefix(message));
  const std::string_view word = first_word(message);
  if (word.empty()) return {};
  for (const std::string_view own : first_person) {
    // Case counts here: "you" at the start of a message is another speaker's name, unlike in
    // names_own_character, which folds both sides.
    if (word == own) return {SpeakerKind::own, word};
  }
  return {SpeakerKind::other, word};
}

std::string speaker_key(std::string_view name) {
  if (is_ascii(name)) return fold_case(name);  // ASCII is its own working form
  std::string text;
  append_working_form(name, text);
  return fold_case(text);
}

bool names_own_character(std::string_view name) {
  const std::string key = speaker_key(name);
  return std::any_of(first_person.begin(), first_person.end(),
                     [&](std::string_view own) { return speaker_key(own) == key; });
}

}  // namespace vorlen
