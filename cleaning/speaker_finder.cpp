#include "cleaning/speaker_finder.h"

#include <functional>

#include "cleaning/line_blocks.h"

namespace vorlen {
namespace {

constexpr std::size_t marker_size = 3;  // " * "

void note_into(const LineSpeaker& speaker, std::string& note) {
  note.assign(1, static_cast<char>(speaker.kind));
  note.append(speaker.name);
}

// What a message begins with, up to its first space: the speaker's word is a part of
// it (after colour tags, and before a colon or punctuation), unless the message opens
// with a dynamic channel's "[n] ", after which the word follows the space. Empty for
// those.
std::string_view beginning_of(std::string_view message) {
  const std::string_view beginning = message.substr(0, message.find(' '));
  return beginning.find('[') == std::string_view::npos ? beginning : std::string_view();
}

}  // namespace

std::string note_of(const LineSpeaker& speaker) {
  std::string note;
  note_into(speaker, note);
  return note;
}

LineSpeaker speaker_of_note(const std::string& note) {
  return {static_cast<SpeakerKind>(note.front()), std::string_view(note).substr(1)};
}

SpeakerFinder::SpeakerFinder(const CleaningOptions& options)
    : filter_(options), own_(options.charname) {}

void SpeakerFinder::find(std::string_view block, std::string_view head, const SceneFilter& scene,
                         std::vector<std::string>& notes) {
  filter_.resume_after(head);
  for_each_line(block, [&](const LogLine& line) {
    if (begins_with_timestamp(line.text)) {
      filter_.follow_head(line.text);
      find_in_line(line.text, scene, notes);
    } else {
      find_in_continuation(line.text, scene, notes);
    }
  });
}

// Most lines begin their message as a line before did: they are passed over at a
// look in the slots, before the filter and the speaker's rules.
void SpeakerFinder::find_in_line(std::string_view line, const SceneFilter& scene,
                                 std::vector<std::string>& notes) {
  const std::size_t marker = find_message_marker(line);
  if (marker == std::string_view::npos) return;  // no speaker
  const std::string_view beginning = beginning_of(line.substr(marker + marker_size));
  std::string& known = known_beginnings_[std::hash<std::string_view>{}(beginning) % known_slots];
  if (!beginning.empty() && known == beginning) return;
  if (!filter_.tags().keeps(line) || !scene.holds_a_word(line)) return;
  const LineSpeaker speaker = line_speaker(line);
  if (speaker.kind == SpeakerKind::none) return;
  known.assign(beginning);
  note(speaker, notes);
}

// A line that continues a message is said by the message's speaker.
void SpeakerFinder::find_in_continuation(std::string_view line, const SceneFilter& scene,
                                         std::vector<std::string>& notes) {
  if (!filter_.keeps_continuation(line) || !scene.holds_a_word(line)) return;
  const LineSpeaker speaker = line_speaker(filter_.head());
  if (speaker.kind != SpeakerKind::none) note(speaker, notes);
}

void SpeakerFinder::note(const LineSpeaker& speaker, std::vector<std::string>& notes) {
  note_into(speaker, raw_note_);
  if (noted_.contains(raw_note_)) return;
  noted_.insert(raw_note_);
  notes.push_back(note_of(own_.known_as(speaker)));
}

}  // namespace vorlen
