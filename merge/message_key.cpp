#include "merge/message_key.h"

#include "cleaning/color_tag.h"
#include "cleaning/speaker.h"

namespace vorlen {
namespace {

constexpr std::size_t timestamp_size = 20;
constexpr std::string_view sentence_ends = ".,;!?";

bool is_word_end(char c) {
  return c == ' ' || c == ':' || c == '\t' || sentence_ends.find(c) != std::string_view::npos;
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// Removes the spaces and tabs at both ends of what text holds from start on.
void trim_from(std::string& text, std::size_t start) {
  while (text.size() > start && is_blank(text.back())) text.pop_back();
  std::size_t first = start;
  while (first < text.size() && is_blank(text[first])) ++first;
  text.erase(start, first - start);
}

void append_without_color_tags(std::string_view text, std::string& out) {
  split_color_tags(
      text, [&out](std::string_view part) { out += part; }, [](const CssColor&) {});
}

}  // namespace

ChatLineParts read_chat_line(std::string_view line) {
  ChatLineParts parts;
  const LineSpeaker speaker = line_speaker(line);
  if (speaker.kind == SpeakerKind::none || line.size() < timestamp_size) return parts;
  const std::size_t marker = find_message_marker(line);
  parts.chat = true;
  parts.first_person = speaker.kind == SpeakerKind::own;
  parts.channel = line.substr(timestamp_size, marker - timestamp_size);
  parts.speaker = speaker.name;
  const std::size_t after =
      static_cast<std::size_t>(speaker.name.data() - line.data()) + speaker.name.size();
  std::size_t verb = after;
  while (verb < line.size() && line[verb] == ' ') ++verb;
  std::size_t verb_end = verb;
  while (verb_end < line.size() && !is_word_end(line[verb_end])) ++verb_end;
  parts.verb = line.substr(verb, verb_end - verb);
  const std::size_t colon = line.find(':', after);
  parts.words = line.substr(colon == std::string_view::npos ? verb_end : colon + 1);
  return parts;
}

void append_message_key(const ChatLineParts& parts, std::string_view character_key,
                        std::string_view rest, std::string& key) {
  key += parts.channel;
  key += '\x1f';
  if (parts.first_person) {
    key += character_key;
  } else {
    key += speaker_key(parts.speaker);
  }
  key += '\x1f';
  const std::size_t start = key.size();
  append_without_color_tags(parts.words, key);
  trim_from(key, start);
  append_without_color_tags(rest, key);
}

}  // namespace vorlen
