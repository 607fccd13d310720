/*
 * Tests lines against a time range and a list of words. The range test carries its last answer
 * from line to line, so it depends on the order of calls, while the word test looks at one line
 * alone. Words and messages go through the same working form and case folding, which lets a plain
 * substring search compare them.
 */
#include "cleaning/scene_filter.h"

#include <algorithm>
#include <stdexcept>

#include "cleaning/color_tag.h"
#include "cleaning/log_text.h"
#include "cleaning/unicode_case.h"

namespace vorlen {
namespace {

constexpr std::string_view marker = " * ";

std::string working_form(std::string_view bytes) {
  std::string text;
  append_working_form(bytes, text);
  return text;
}

// The message of a raw line without its colour tags, in the working form: a line
// that continues a message (no timestamp) is message text throughout.
std::string message_text(std::string_view raw_line) {
  const std::size_t p =
      begins_with_timestamp(raw_line) ? raw_line.find(marker) : std::string_view::npos;
  const std::string_view message =
      p == std::string_view::npos ? raw_line : raw_line.substr(p + marker.size());
  std::string text;
  // The parts between colour tags are joined without a gap, so a word with a tag in its middle can
  // still be found.
  split_color_tags(
      message, [&](std::string_view part) { append_working_form(part, text); },
      [](const CssColor&) {});
  return text;
}

}  // namespace

SceneFilter::SceneFilter(const SceneOptions& options) : from_(options.from), to_(options.to) {
  if (from_ && to_ && *to_ < *from_) {
    throw std::invalid_argument("the time range starts at " + format_log_time(*from_) +
                                ", after its end at " + format_log_time(*to_));
  }
  for (const std::string& word : options.contains) {
    folded_words_.push_back(fold_case(working_form(word)));
  }
}

bool SceneFilter::keeps(std::string_view raw_line) {
  const bool range_ok = in_range(raw_line);  // every line, for the lines that follow
  return range_ok && holds_a_word(raw_line);
}

bool SceneFilter::in_range(std::string_view raw_line) {
  if (!from_ && !to_) return true;
  if (const std::optional<LogTime> time = read_line_time(raw_line)) {
    // With a range of 20:00 to 21:00 on one day, a line at 21:00 is in, and so are the untimed
    // lines after it, until a line at 21:01 turns the answer to false.
    last_in_range_ = (!from_ || *from_ <= *time) && (!to_ || *time <= *to_);
  }
  return last_in_range_;
}

void SceneFilter::resume_after(std::string_view head) {
  // Reset first, so that an empty head, or one whose time cannot be read, does not leave the
  // answer of an earlier block standing.
  last_in_range_ = false;
  if (!head.empty()) in_range(head);
}

bool SceneFilter::message_holds_a_word(std::string_view raw_line) const {
  const std::string folded = fold_case(message_text(raw_line));
  return std::any_of(folded_words_.begin(), folded_words_.end(), [&](const std::string& word) {
    return folded.find(word) != std::string::npos;
  });
}

}  // namespace vorlen
