/*
 * Ties each kept line to its speaker and builds the text to write, with names hidden as the
 * options ask. format_spoken_line() takes off the line end, lets prepare() fill the text and the
 * marks, and hands both to the formatter. Speakers met earlier stay in names_, so a line's result
 * can depend on the lines before it. The marks live in one reused member: the reference prepare()
 * returns holds a line's marks only until the next call.
 */
#include "cleaning/speaker_pass.h"

#include <algorithm>

#include "cleaning/charname_case.h"
#include "cleaning/log_text.h"
#include "cleaning/log_time.h"

namespace vorlen {
namespace {

// Empty when the name is not to be replaced, which makes shown_name() keep the log's own wording.
std::string own_name_of(const CleaningOptions& options) {
  if (!options.replace_charname) return {};
  std::string working;
  append_working_form(options.charname, working);
  return capitalise_charname(working);
}

}  // namespace

void format_spoken_line(LineFormatter& formatter, std::string& out, SpeakerPass& speakers,
                        std::string_view raw_line, std::string_view head, std::string_view cleaned,
                        std::string& text) {
  const bool had_line_end = !cleaned.empty() && cleaned.back() == '\n';
  if (had_line_end) cleaned.remove_suffix(1);
  const SpeakerMarks& marks = speakers.prepare(raw_line, head, cleaned, text);
  formatter.spoken_line(out, text, had_line_end, marks);
}

bool is_emote_line(std::string_view raw_line) {
  // Only the part before the message marker counts, so a message that merely quotes "(SAY/EMT)" is
  // no emote.
  const std::string_view head = raw_line.substr(0, find_message_marker(raw_line));
  return head.find("(SAY/EMT)") != std::string_view::npos ||
         head.find("(SYSTEM/EMT)") != std::string_view::npos;
}

// In "Annabel greets Anna", "Anna" at 0 is refused because "b" follows it, and the search goes on
// to return 15.
std::size_t find_whole_word(std::string_view text, std::string_view word) {
  if (word.empty()) return std::string_view::npos;
  for (std::size_t pos = text.find(word); pos != std::string_view::npos;
       pos = text.find(word, pos + 1)) {
    const std::size_t end = pos + word.size();
    // An edge needs a boundary only where the word itself has a name byte there; a word that ends
    // in punctuation may be followed by a letter.
    const bool starts = pos == 0 || !is_name_byte(text[pos - 1]) || !is_name_byte(word.front());
    const bool ends = end == text.size() || !is_name_byte(text[end]) || !is_name_byte(word.back());
    if (starts && ends) return pos;
  }
  return std::string_view::npos;
}

// own_alias_ is looked up with names_ and own_name_, so both must stay declared before it in the
// class.
SpeakerPass::SpeakerPass(const CleaningOptions& options)
    : names_(options.names),
      own_name_(own_name_of(options)),
      own_alias_(names_.alias_of(own_name_)),
      own_(options.charname),
      marks_emotes_(options.output.speakers == SpeakerStyle::color) {}

bool SpeakerPass::wanted(const CleaningOptions& options) {
  // Plain text shows no speakers: there only hidden names need the pass.
  const bool shown =
      options.output.speakers != SpeakerStyle::plain && options.output.format != OutputFormat::text;
  return shown || options.names.hides_names();
}

std::string_view SpeakerPass::shown_name(const LineSpeaker& speaker) const {
  if (speaker.kind == SpeakerKind::own && !own_name_.empty() && !own_.matches(speaker.name)) {
    return own_name_;  // "You", "Vous" or "Du" written as the character's name
  }
  return speaker.name;
}

LineSpeaker SpeakerPass::speaker_of(std::string_view raw_line) const {
  return own_.known_as(line_speaker(raw_line));
}

void SpeakerPass::meet(std::string_view head) {
  meet(speaker_of(head));
}

void SpeakerPass::meet(const LineSpeaker& speaker) {
  // A line without a speaker is not observed, so it takes no speaker number.
  if (speaker.kind != SpeakerKind::none) names_.observe(speaker);
}

const SpeakerMarks& SpeakerPass::prepare(std::string_view raw_line, std::string_view head,
                                         std::string_view cleaned, std::string& text) {
  marks_ = SpeakerMarks{};
  const bool continued = !begins_with_timestamp(raw_line);
  const std::string_view header = continued ? head : raw_line;
  marks_.emote = marks_emotes_ && is_emote_line(header);
  const LineSpeaker speaker = speaker_of(header);
  std::size_t begin = std::string_view::npos;
  std::string_view name;
  const std::string* alias = nullptr;
  if (speaker.kind != SpeakerKind::none) {
    const SpeakerNames::Speaker known = names_.observe(speaker);
    marks_.number = known.number;
    marks_.own = speaker.kind == SpeakerKind::own;
    name = shown_name(speaker);
    if (!marks_.own) {
      alias = known.alias;
    } else {
      // When shown_name() swapped "You" for the character's name, the two names differ and the
      // alias of the replaced name applies.
      alias = name == speaker.name ? names_.alias_of(name) : own_alias_;  // named, or "You"
    }
    // A continuation does not name its speaker: a name in it is anyone's.
    marks_.continued = continued;
    if (!continued) begin = find_whole_word(cleaned, name);
  }
  // cleaned must not be a view into text, which is emptied before cleaned is read.
  text.clear();
  // Without a name to mark, the speaker's number and own flag still stand in the marks.
  if (begin == std::string_view::npos) {
    names_.append_hiding_names(cleaned, text);
    return marks_;
  }
  names_.append_hiding_names(cleaned.substr(0, begin), text);
  // Offsets count in text, not in cleaned, since an alias may differ in length: "Anna waves" with
  // alias "P1" gives 0 to 2, and copying resumes at byte 4 of cleaned.
  marks_.name_begin = text.size();
  text.append(alias ? std::string_view(*alias) : name);
  marks_.name_end = text.size();
  names_.append_hiding_names(cleaned.substr(begin + name.size()), text);
  return marks_;
}

}  // namespace vorlen
