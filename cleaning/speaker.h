#pragma once

#include <string>
#include <string_view>

namespace vorlen {

// Who says a log line, as far as the line itself tells.
enum class SpeakerKind {
  none,   // a system line, or a line without a message
  own,    // "You", "Vous" or "Du": the log's own character
  other,  // anyone else, by name
};

struct LineSpeaker {
  SpeakerKind kind = SpeakerKind::none;
  // The speaker's word as the line writes it (raw bytes, a view into the line):
  // "You", "Vous" or "Du" for own, the name for other, empty for none.
  std::string_view name;

  friend bool operator==(const LineSpeaker&, const LineSpeaker&) = default;
};

// Where the first " * " of a raw line stands (the end of its header), or npos.
std::size_t find_message_marker(std::string_view raw_line);

// The speaker of one raw log line that has its own header (timestamp, channel tag,
// " * "): the first word of the message once leading colour tags and a dynamic
// channel's one-character prefix in brackets ("[2] ") are passed over; the word ends
// at a space, a colon, a colour tag or the line end, and loses the punctuation that
// ends a sentence ("Bob smiles." and "Bob says: Hi" are both Bob's). A line whose
// channel tag is a system one, or that has no " * ", has none. A line without a
// timestamp has no header of its own: callers give it the speaker of the line before.
LineSpeaker line_speaker(std::string_view raw_line);

// A speaker's name in the form names are compared in: the working form of the bytes,
// case-folded, so that "ANNA", "Anna" and "anna" are one speaker.
std::string speaker_key(std::string_view name);

// Whether a name, in any case, is one of the words by which a line names the log's own
// character ("You", "Vous", "Du"): "you" asks for that character, whatever its name.
bool names_own_character(std::string_view name);

}  // namespace vorlen
