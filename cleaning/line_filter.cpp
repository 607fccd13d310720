#include "cleaning/line_filter.h"

#include <cstring>

namespace vorlen {

std::vector<std::string> build_tag_list(const ChannelSelection& chan_toggle,
                                        const SystemSelection& sys_toggle) {
  std::vector<std::string> tags;
  for (std::size_t i = 0; i < emotes_channel_index; ++i) {
    if (chan_toggle[i]) tags.push_back("(" + std::string(channel_names[i]) + ")");
  }
  if (chan_toggle[emotes_channel_index]) tags.emplace_back("(SAY/EMT)");
  if (chan_toggle[system_channel_index]) {
    if (sys_toggle[0]) tags.emplace_back("(SYSTEM)");
    for (std::size_t i = 1; i < system_info_categories.size(); ++i) {
      if (sys_toggle[i]) {
        tags.push_back("(SYSTEM/" + std::string(system_info_categories[i].code) + ")");
      }
    }
  }
  return tags;
}

LineFilter::LineFilter(std::vector<std::string> tags) : tags_(std::move(tags)) {}

bool LineFilter::keeps(std::string_view line) const {
  if (tags_.empty()) return true;
  if (line.empty()) return false;
  // Every tag starts with "(": only the places where one opens need a closer look.
  const char* const end = line.data() + line.size();
  const char* open = line.data();
  while ((open = static_cast<const char*>(std::memchr(open, '(', end - open))) != nullptr) {
    const auto rest = static_cast<std::size_t>(end - open);
    for (const std::string& tag : tags_) {
      if (tag.size() <= rest && std::memcmp(open, tag.data(), tag.size()) == 0) return true;
    }
    ++open;
  }
  return false;
}

}  // namespace vorlen
