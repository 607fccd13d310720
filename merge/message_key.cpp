/*
 * Takes a chat line apart and builds the key by which one message is recognised in different
 * characters' logs. The line is cut into views, the speaker is brought to a common form, and
 * channel, speaker and words are joined. The verb stays out of the key, because "You say" and
 * another log's "says" tell the same message. The views hold only as long as the text they were
 * cut from.
 */
#include "merge/message_key.h"

#include "cleaning/color_tag.h"
#include "cleaning/log_text.h"
#include "cleaning/speaker.h"

namespace vorlen {
namespace {

// Where the channel tag begins in a line.
constexpr std::size_t timestamp_size = 20;

bool is_word_end(char c) {
  switch (c) {
    case ' ':
    case ':':
    case '\t':
    case '.':
    case ',':
    case ';':
    case '!':
    case '?':
      return true;
    default:
      return false;
  }
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// Removes the spaces and tabs at both ends of what text holds from start on.
void trim_from(std::string& text, std::size_t start) {
  while (text.size() > start && is_blank(text.back())) text.pop_back();
  // Text that was all blanks is gone by now, so the erase then takes nothing.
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
  // The length check keeps the substr at timestamp_size within the line.
  if (speaker.kind == SpeakerKind::none || line.size() < timestamp_size) return parts;
  const std::size_t marker = find_message_marker(line);
  parts.chat = true;
  parts.first_person = speaker.kind == SpeakerKind::own;
  if (marker > timestamp_size) parts.channel = line.substr(timestamp_size, marker - timestamp_size);
  parts.speaker = speaker.name;
  // Relies on speaker.name being a view into line, so that the pointers' difference is its
  // position.
  const std::size_t after =
      static_cast<std::size_t>(speaker.name.data() - line.data()) + speaker.name.size();
  std::size_t verb = after;
  while (verb < line.size() && line[verb] == ' ') ++verb;
  std::size_t verb_end = verb;
  while (verb_end < line.size() && !is_word_end(line[verb_end])) ++verb_end;
  parts.verb = line.substr(verb, verb_end - verb);
  // Searched from after the speaker, which skips the timestamp's colons. "says: hi" leaves " hi"
  // as the words; "waves." has no colon and leaves ".".
  const std::size_t colon = line.find(':', after);
  parts.words = line.substr(colon == std::string_view::npos ? verb_end : colon + 1);
  return parts;
}

ChatWordSpans word_spans(std::string_view line, const ChatLineParts& parts) {
  // The parts must be views into this same line, so this is for lines with chat set.
  const auto at = [line](std::string_view part) {
    return static_cast<std::size_t>(part.data() - line.data());
  };
  return {at(parts.speaker), parts.speaker.size(), at(parts.verb), parts.verb.size()};
}

// The view returned may point into scratch_ or known_ and holds only until the next call.
std::string_view SpeakerKeys::key_of(const ChatLineParts& parts, std::string_view character_key) {
  if (parts.first_person) return character_key;
  const std::string_view name = parts.speaker;
  scratch_.assign(name);
  if (is_ascii(name)) {  // folding ASCII needs no tables
    for (char& c : scratch_) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return scratch_;
  }
  if (const auto known = known_.find(scratch_); known != known_.end()) return known->second;
  // Emptied before the new name goes in, so that the view returned stays valid; dropped names are
  // simply folded again.
  if (known_.size() >= max_known) known_.clear();
  return known_.emplace(scratch_, speaker_key(name)).first->second;
}

void append_message_key(const ChatLineParts& parts, std::string_view speaker, std::string_view rest,
                        std::string& key) {
  key += parts.channel;
  // The separator keeps neighbouring parts from running together: "ab" and "c" differ from "a" and
  // "bc".
  key += '\x1f';
  key += speaker;
  key += '\x1f';
  const std::size_t start = key.size();
  append_without_color_tags(parts.words, key);
  // Done before rest is added, so that only the message's own words are trimmed.
  trim_from(key, start);
  append_without_color_tags(rest, key);
}

}  // namespace vorlen
