#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

// Appends what makes a chat line the same message in any character's log: its
// channel, its speaker (the log's own character for "You", "Vous" and "Du",
// character_key being speaker_key of that character's name) with case folded, and
// its words, colour tags and the spaces around them set aside, followed by the
// undated lines that continue it (rest, from its first '\n'; may be empty).
void append_message_key(const ChatLineParts& parts, std::string_view character_key,
                        std::string_view rest, std::string& key);

}  // namespace vorlen
