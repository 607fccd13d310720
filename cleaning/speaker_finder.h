#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "cleaning/cleaning_options.h"
#include "cleaning/message_filter.h"
#include "cleaning/own_name.h"
#include "cleaning/scene_filter.h"
#include "cleaning/speaker.h"

namespace vorlen {

// A speaker met on a first reading, noted as its kind's byte and then its name.
std::string note_of(const LineSpeaker& speaker);
LineSpeaker speaker_of_note(const std::string& note);

// The first reading of a run that shows speakers or hides names: finds the speakers
// of the lines the run keeps (the scene's too), in blocks of lines taken in the log's
// order. One for each thread of the reading.
class SpeakerFinder {
 public:
  SpeakerFinder(const CleaningOptions& options, SceneFilter scene);

  // Appends to notes the speakers of the block's kept lines that this finder has not
  // noted before, in the order they first speak: what it noted before is known by the
  // time the block is taken. head: the last timestamped line before the block, whose
  // speaker says the block's first lines if they continue its message, and whose time
  // says whether they are in the scene's range.
  void find(std::string_view block, std::string_view head, std::vector<std::string>& notes);

 private:
  void find_in_line(std::string_view line, std::vector<std::string>& notes);
  void find_in_continuation(std::string_view line, std::vector<std::string>& notes);
  void note(const LineSpeaker& speaker, std::vector<std::string>& notes);

  MessageFilter filter_;
  SceneFilter scene_;
  OwnName own_;
  std::unordered_set<std::string> noted_;  // as the lines give them (line_speaker)
  std::string raw_note_;                   // scratch
};

}  // namespace vorlen
