#include "scenes/scene_splitter.h"

#include <chrono>

namespace vorlen {
namespace {

std::int64_t seconds_of(const LogTime& time) {
  using namespace std::chrono;
  const sys_days day = year{time.year} / month{static_cast<unsigned>(time.month)} / 1;
  const std::int64_t days = (day.time_since_epoch().count() + time.day - 1);
  return days * 86400 + std::int64_t{time.hour} * 3600 + std::int64_t{time.minute} * 60 +
         time.second;
}

}  // namespace

std::int64_t seconds_between(const LogTime& a, const LogTime& b) {
  return seconds_of(b) - seconds_of(a);
}

bool SceneSplitter::starts_scene(const std::optional<LogTime>& time) {
  bool starts = !started_;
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
