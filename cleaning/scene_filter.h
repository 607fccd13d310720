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
};

// Keeps the lines of a scene. A line is kept when it is in the time range and its
// message holds one of the words; with the channel filter, a line must pass all.
//
// The range is followed line by line: a line without a timestamp goes with the
// line before it (in the range when that line was), and one before any line with
// a timestamp is out of any range. So in_range() must see every raw line of a log,
// in order, whatever the other filters decide. The words, which cost more to seek,
// are best asked last:
//   const bool in_scene = scene.in_range(line);
//   if (!in_scene || !filter.keeps(line) || !scene.holds_a_word(line)) continue;
//
// The words are sought in what the player reads of the line: its message, after
// the first " * " (the whole line when there is none, or when the line has no
// timestamp and so continues a message), without colour tags, so that "say" does
// not find every (SAY) line and "ff" no colour. Words are matched line by line; a
// line without a timestamp holds its own words.
class SceneFilter {
 public:
  // Throws std::invalid_argument when the range starts after its end.
  explicit SceneFilter(const SceneOptions& options);

  // in_range(line) && holds_a_word(line).
  bool keeps(std::string_view raw_line);

  // True when the line is in the time range (always, without limits). Stateful.
  bool in_range(std::string_view raw_line);
  // Goes on after lines read elsewhere whose last timestamped line is head (empty:
  // none), as for the first lines of a block.
  void resume_after(std::string_view head);
  // True when the line's message holds one of the words (always, without words).
  bool holds_a_word(std::string_view raw_line) const {
    return folded_words_.empty() || message_holds_a_word(raw_line);
  }
  // Whether in_range() follows the lines (there is a time range): only then does
  // the order in which lines are seen matter.
  bool has_range() const { return from_ || to_; }

 private:
  bool message_holds_a_word(std::string_view raw_line) const;

  std::optional<LogTime> from_;
  std::optional<LogTime> to_;
  std::vector<std::string> folded_words_;  // working form
  bool last_in_range_ = false;
};

}  // namespace vorlen
