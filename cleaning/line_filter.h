#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cleaning/cleaning_options.h"

namespace vorlen {

// The channel tags a selection keeps, in table order: "(SAY)", "(SAY/EMT)",
// "(SYSTEM)", "(SYSTEM/ZON)" ... Category flags count only while SYSTEM is selected.
std::vector<std::string> build_tag_list(const ChannelSelection& chan_toggle,
                                        const SystemSelection& sys_toggle);

// Decides which lines of a log are kept: a line is kept when it holds one of the
// tags anywhere in it. An empty tag list keeps every line.
class LineFilter {
 public:
  explicit LineFilter(std::vector<std::string> tags);

  bool keeps(std::string_view line) const;
  const std::vector<std::string>& tags() const { return tags_; }

 private:
  bool holds_bracketed_tag(std::string_view line) const;

  std::vector<std::string> tags_;
  // The tags of the usual shape, "(" + text without parentheses + ")": such a tag
  // stands at an opening parenthesis exactly when the text up to the first ")" after
  // it is the tag, so one look-up per "(" of the line does. They sit in an open
  // table of at least four times their number of slots, by a hash of their length and
  // of their letters after "(" and before ")": tags differ in those few bytes, and a
  // hash of them is cheaper than one of every byte.
  static std::size_t hash_of(std::string_view tag);
  bool is_bracketed_tag(std::string_view text) const;

  std::vector<std::string> bracketed_;  // empty: a free slot
  std::size_t slot_mask_ = 0;
  std::size_t longest_bracketed_ = 0;
  std::vector<std::string> others_;  // any other tag, sought as it is
};

}  // namespace vorlen
