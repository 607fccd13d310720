/*
 * Measures each timestamp against the last one seen, which undated lines leave unchanged.
 */
#include "scenes/scene_splitter.h"

namespace vorlen {

std::int64_t seconds_between(const LogTime& a, const LogTime& b) {
  return seconds_of(b) - seconds_of(a);
}

bool SceneSplitter::starts_scene(const std::optional<LogTime>& time) {
  bool starts = !started_;
  // Set before the undated return, so an undated first line still opens the first scene.
  started_ = true;
  if (!time) return starts;
  if (last_time_) {
    const std::int64_t gap = seconds_between(*last_time_, *time);
    starts = starts || gap > gap_seconds_ || -gap > gap_seconds_;
  }
  last_time_ = time;
  return starts;
}

}  // namespace vorlen
