#pragma once

#include <cstdint>
#include <optional>

#include "cleaning/log_time.h"

namespace vorlen {

// Seconds from a to b (negative when b is earlier). Days past a month's end count
// on into the next month, as a calendar would.
std::int64_t seconds_between(const LogTime& a, const LogTime& b);

// Cuts a run of lines into scenes: a new scene begins at a timestamped line that
// lies more than the gap away from the timestamped line before it (a gap of exactly
// the limit stays in the scene; a clock that jumps back as far starts one too). A
// line without a timestamp stays in the scene of the line before; lines before the
// first timestamp belong to the first scene.
class SceneSplitter {
 public:
  explicit SceneSplitter(std::int64_t gap_seconds) : gap_seconds_(gap_seconds) {}

  // Takes the next line's time (nothing for an undated line); true when the line
  // begins a new scene. The first line begins the first scene.
  bool starts_scene(const std::optional<LogTime>& time);

 private:
  std::int64_t gap_seconds_;
  std::optional<LogTime> last_time_;
  bool started_ = false;
};

}  // namespace vorlen
