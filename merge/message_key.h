#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorlen {

// What the merge reads in the first line of an entry: whether it is a chat line (a
// channel other than SYSTEM, a speaker), who speaks and where the words stand.
struct ChatLineParts {
  bool chat = false;          // every channel but SYSTEM, with a speaker
  bool first_person = false;  // the speaker is "You", "Vous" or "Du"
  std::string_view channel;   // the tag, parentheses included: "(SAY)"
  std::string_view speaker;   // the speaker's word, a view into the line
  std::string_view verb;      // the word after it, without the punctuation that ends it
  std::string_view words;     // what the message says: after the speaker's colon or,
                              // for an emote (no colon), after the verb
};

ChatLineParts read_chat_line(std::string_view line);

// Where a chat line's speaker and verb stand, as offsets into the line, which hold
// when the line's text moves.
struct ChatWordSpans {
  std::size_t speaker = 0;
  std::size_t speaker_size = 0;
  std::size_t verb = 0;
  std::size_t verb_size = 0;
};
ChatWordSpans word_spans(std::string_view line, const ChatLineParts& parts);

// The speaker of a chat line in the form messages are matched by: speaker_key of its
// name, or character_key (speaker_key of the log's character) for "You", "Vous" and
// "Du". A log repeats its speakers: each name is folded once, up to max_known names.
class SpeakerKeys {
 public:
  std::string_view key_of(const ChatLineParts& parts, std::string_view character_key);

 private:
  static constexpr std::size_t max_known = 4096;
  std::unordered_map<std::string, std::string> known_;
  std::string scratch_;
};

// Appends what makes a chat line the same message in any character's log: its
// channel, its speaker (SpeakerKeys) and its words, colour tags and the spaces around
// them set aside, followed by the undated lines that continue it (rest, from its first
// '\n'; may be empty).
void append_message_key(const ChatLineParts& parts, std::string_view speaker, std::string_view rest,
                        std::string& key);

}  // namespace vorlen
