#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cleaning/log_time.h"

namespace vorlen {

// What a player cuts out of a log for a scene: a time range and words.
struct SceneOptions {
  std::optional<LogTime> from;  // no limit when empty
  std::optional<LogTime> to;    // no limit when empty; both ends are inclusive
  // A line is kept only when its message holds one of these (raw bytes, as typed),
  // whatever the case. Empty: no condition.
  std::vector<std::string> contains;

  bool has_range() const { return from.has_value() || to.has_value(); }
};

// Keeps the lines of a scene. It is fed every raw line of a log in order (whatever
// other filters then decide), since a line without a timestamp goes with the line
// before it: in the range when that line was. A line without a timestamp before
// any line with one is out of any range. A line passes when it is in the range
// and its message holds one of the texts; combine it with the channel filter by
// asking both, this one first so that it sees every line:
//   const bool kept = scene.keeps(line) && filter.keeps(line);
//
// The words are sought in what the player reads of the line: its message, after
// the first " * " (the whole line when there is none), without colour tags, so
// that "say" does not find every (SAY) line and "ff" no colour. Words are matched
// line by line; a line without a timestamp holds its own words.
class SceneFilter {
 public:
  // Throws std::invalid_argument when the range starts after its end.
  explicit SceneFilter(const SceneOptions& options);

  bool keeps(std::string_view raw_line);

 private:
  bool in_range(std::string_view raw_line);
  bool holds_a_word(std::string_view raw_line) const;

  std::optional<LogTime> from_;
  std::optional<LogTime> to_;
  std::vector<std::string> folded_words_;  // working form
  bool last_in_range_ = false;
};

}  // namespace vorlen
