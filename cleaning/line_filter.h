#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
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
  // Tags differ in their length and their letters after "(" and before ")": a hash
  // of those few is cheaper than one of every byte and tells them apart as well.
  struct TagHash {
    using is_transparent = void;  // NOLINT(readability-identifier-naming): the standard's name
    std::size_t operator()(std::string_view tag) const {
      std::size_t hash = tag.size();
      for (const std::size_t at : {std::size_t{1}, tag.size() / 2, tag.size() - 2}) {
        hash = hash * 131 + static_cast<unsigned char>(tag[at]);
      }
      return hash;
    }
  };

  // The tags of the usual shape, "(" + text without parentheses + ")": such a tag
  // stands at an opening parenthesis exactly when the text up to the first ")" after
  // it is the tag, so one look-up per "(" of the line does.
  std::unordered_set<std::string, TagHash, std::equal_to<>> bracketed_;
  std::size_t longest_bracketed_ = 0;
  std::vector<std::string> others_;  // any other tag, sought as it is
};

}  // namespace vorlen
