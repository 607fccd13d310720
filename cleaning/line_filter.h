#pragma once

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
  std::vector<std::string> tags_;
};

}  // namespace vorlen
