#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cleaning/log_time.h"
#include "cleaning/own_name.h"
#include "cleaning/speaker_index.h"

namespace vorlen {

struct SceneSpeaker {
  std::string name;  // as first written, the own character's name, or an alias
  std::uint64_t lines = 0;
};

// What a scene holds.
struct SceneSummary {
  std::size_t number = 0;        // from 1
  std::optional<LogTime> start;  // its first and last timestamps; nothing when it has none
  std::optional<LogTime> end;
  std::uint64_t lines = 0;  // kept lines, undated ones too
  std::uint64_t words = 0;  // words of their messages
  // Who speaks in it, most lines first (in the order they first speak when equal).
  std::vector<SceneSpeaker> speakers;

  // From the first to the last timestamp, in seconds.
  std::int64_t duration_seconds() const;
};

// A duration in seconds as "H:MM:SS".
std::string duration_text(std::int64_t seconds);

// The words of a raw line's message (after " * ", the whole line without it or
// without a timestamp, when it continues a message):
// runs of characters between spaces, tabs and line ends; colour tags count as nothing.
std::uint64_t message_words(std::string_view raw_line);

// Sums up one scene line by line. own_name stands for "You", "Vous" and "Du", and a
// line that names the own character is its own; a line without a timestamp is said by
// the speaker of the line before. With anonymise, every other speaker is shown as
// "Player 1", "Player 2" ... in the order they first speak in the scene, as a cleaned
// scene with names anonymised calls them.
class SceneTally {
 public:
  explicit SceneTally(std::string own_name, bool anonymise = false);

  // Starts the next scene.
  void begin(std::size_t number);
  void add(std::string_view raw_line, const std::optional<LogTime>& time);
  // The scene so far, its speakers ordered.
  SceneSummary summary() const;

 private:
  void count_speaker(std::string_view raw_line, bool dated);

  LineSpeaker speaker_of(std::string_view raw_line) const;

  std::string own_name_;
  OwnName own_;
  bool anonymise_;
  std::size_t others_ = 0;  // other speakers met in the scene
  SceneSummary scene_;
  SpeakerIndex speaker_rows_;  // a speaker's number is its row in scene_.speakers
  std::optional<std::size_t> last_speaker_;
};

}  // namespace vorlen
