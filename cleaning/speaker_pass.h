#pragma once

#include <string>
#include <string_view>

#include "cleaning/cleaning_options.h"
#include "cleaning/line_formatter.h"
#include "cleaning/own_name.h"
#include "cleaning/speaker_names.h"

namespace vorlen {

// Finds who speaks each kept line of one output and where the cleaned text names
// them, and hides the names the options hide. One per output, fed every kept line
// in order.
class SpeakerPass {
 public:
  explicit SpeakerPass(const CleaningOptions& options);

  // Whether an output needs one: speakers shown (in a format that shows them) or
  // names hidden.
  static bool wanted(const CleaningOptions& options);

  // The cleaned text of a raw line (without its line end) as it is to be written,
  // into text; and who speaks it, where text names them. head is the timestamped line
  // that heads the line's message (MessageFilter::head): the line itself, or for a
  // line that continues a message, the message's first line, whose speaker says the
  // continuation too without its naming them (empty: no one).
  const SpeakerMarks& prepare(std::string_view raw_line, std::string_view head,
                              std::string_view cleaned, std::string& text);

  // Meets the speaker of a kept line's message ahead of prepare(), as prepare()
  // would, given the message's head: a first reading of the log numbers and names
  // every speaker before any is written.
  void meet(std::string_view head);
  // The same with the line's speaker already found (speaker_of).
  void meet(const LineSpeaker& speaker);

  // Who speaks a raw line; the log's own character also where a line names it.
  LineSpeaker speaker_of(std::string_view raw_line) const;

 private:
  std::string_view shown_name(const LineSpeaker& speaker) const;

  SpeakerNames names_;
  std::string own_name_;          // as the cleaner writes it in place of "You"; empty: not replaced
  const std::string* own_alias_;  // of own_name_, or nullptr
  OwnName own_;                   // the log's character, when its name is known
  bool marks_emotes_;             // speakers coloured: emotes shown as such
  SpeakerMarks marks_;
};

// As format_cleaned_line, with the line's speaker shown and names hidden as the
// speaker pass says (head as for prepare()); text is scratch space.
void format_spoken_line(LineFormatter& formatter, std::string& out, SpeakerPass& speakers,
                        std::string_view raw_line, std::string_view head, std::string_view cleaned,
                        std::string& text);

// True when the raw line's channel tag is an emote's: "(SAY/EMT)" or "(SYSTEM/EMT)".
bool is_emote_line(std::string_view raw_line);

// Where word first stands in text as a whole word (see SpeakerNames), or npos.
std::size_t find_whole_word(std::string_view text, std::string_view word);

}  // namespace vorlen
