/*
 * Reads a block line by line and appends a note for each new speaker among the lines that pass
 * both the message filter and the scene. A timestamped line names its own speaker, while a
 * continuation line takes the speaker of the filter's current head. Both filters are first set
 * from the head given with the block, and the set of noted speakers lasts from block to block.
 */
#include "cleaning/speaker_finder.h"

#include <utility>

#include "cleaning/line_blocks.h"

namespace vorlen {
namespace {

void note_into(const LineSpeaker& speaker, std::string& note) {
  note.assign(1, static_cast<char>(speaker.kind));
  note.append(speaker.name);
}

}  // namespace

std::string note_of(const LineSpeaker& speaker) {
  std::string note;
  note_into(speaker, note);
  return note;
}

LineSpeaker speaker_of_note(const std::string& note) {
  // The name is a view into note, which must outlive the result. The note must not be empty: its
  // first byte is the kind.
  return {static_cast<SpeakerKind>(note.front()), std::string_view(note).substr(1)};
}

SpeakerFinder::SpeakerFinder(const CleaningOptions& options, SceneFilter scene)
    : filter_(options), scene_(std::move(scene)), own_(options.charname) {}

void SpeakerFinder::find(std::string_view block, std::string_view head,
                         std::vector<std::string>& notes) {
  filter_.resume_after(head);
  scene_.resume_after(head);
  for_each_line(block, [&](const LogLine& line) {
    // Asked before any other test, because the range's state must follow each line, kept or not.
    const bool in_scene = scene_.in_range(line.text);
    if (begins_with_timestamp(line.text)) {
      filter_.follow_head(line.text);
      if (in_scene) find_in_line(line.text, notes);
    } else if (in_scene) {
      find_in_continuation(line.text, notes);
    }
    return true;
  });
}

void SpeakerFinder::find_in_line(std::string_view line, std::vector<std::string>& notes) {
  if (!filter_.tags().keeps(line) || !scene_.holds_a_word(line)) return;
  const LineSpeaker speaker = line_speaker(line);
  if (speaker.kind != SpeakerKind::none) note(speaker, notes);
}

// A line that continues a message is said by the message's speaker.
void SpeakerFinder::find_in_continuation(std::string_view line, std::vector<std::string>& notes) {
  if (!filter_.keeps_continuation(line) || !scene_.holds_a_word(line)) return;
  const LineSpeaker speaker = line_speaker(filter_.head());
  if (speaker.kind != SpeakerKind::none) note(speaker, notes);
}

void SpeakerFinder::note(const LineSpeaker& speaker, std::vector<std::string>& notes) {
  note_into(speaker, raw_note_);
  // Compared by kind and exact bytes, so "Anna" and "ANNA" give two notes; the own character's
  // name is looked up only for a new one.
  if (noted_.contains(raw_note_)) return;
  noted_.insert(raw_note_);
  notes.push_back(note_of(own_.known_as(speaker)));
}

}  // namespace vorlen
