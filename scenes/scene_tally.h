#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cleaning/log_time.h"
#include "cleaning/speaker_index.h"

namespace vorlen {

struct SceneSpeaker {
  std::string name;  // as first written, or the own character's name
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

// The words of a raw line's message (after " * ", the whole line without it):
// runs of characters between spaces, tabs and line ends; colour tags count as nothing.
std::uint64_t message_words(std::string_view raw_line);

// Sums up one scene line by line. own_name stands for "You", "Vous" and "Du"; a line
// without a timestamp is said by the speaker of the line before.
class SceneTally {
 public:
  explicit SceneTally(std::string own_name) : own_name_(std::move(own_name)) {}

  // Starts the next scene.
  void begin(std::size_t number);
  void add(std::string_view raw_line, const std::optional<LogTime>& time);
  // The scene so far, its speakers ordered.
  SceneSummary summary() const;

 private:
  void count_speaker(std::string_view raw_line, bool dated);

  std::string own_name_;
  SceneSummary scene_;
  SpeakerIndex speaker_rows_;  // a speaker's number is its row in scene_.speakers
  std::optional<std::size_t> last_speaker_;
};

}  // namespace vorlen
