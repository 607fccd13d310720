#include "cleaning/line_filter.h"

#include <algorithm>
#include <cstring>

namespace vorlen {
namespace {

// head + name + ")", built by appending (GCC 12 at -O3 warns wrongly about the same
// built with operator+).
std::string tag_of(std::string_view head, std::string_view name) {
  std::string tag(head);
  tag.append(name);
  tag.push_back(')');
  return tag;
}

bool is_bracketed(std::string_view tag) {
  return tag.size() >= 2 && tag.front() == '(' && tag.back() == ')' &&
         tag.substr(1, tag.size() - 2).find_first_of("()") == std::string_view::npos;
}

}  // namespace

std::vector<std::string> build_tag_list(const ChannelSelection& chan_toggle,
                                        const SystemSelection& sys_toggle) {
  std::vector<std::string> tags;
  for (std::size_t i = 0; i < emotes_channel_index; ++i) {
    if (chan_toggle[i]) tags.push_back(tag_of("(", channel_names[i]));
  }
  if (chan_toggle[emotes_channel_index]) tags.emplace_back("(SAY/EMT)");
  if (chan_toggle[system_channel_index]) {
    if (sys_toggle[0]) tags.emplace_back("(SYSTEM)");
    for (std::size_t i = 1; i < system_info_categories.size(); ++i) {
      if (sys_toggle[i]) {
        tags.push_back(tag_of("(SYSTEM/", system_info_categories[i].code));
      }
    }
  }
  return tags;
}

LineFilter::LineFilter(std::vector<std::string> tags) : tags_(std::move(tags)) {
  for (const std::string& tag : tags_) {
    if (is_bracketed(tag)) {
      bracketed_.insert(tag);
      longest_bracketed_ = std::max(longest_bracketed_, tag.size());
    } else {
      others_.push_back(tag);
    }
  }
}

bool LineFilter::keeps(std::string_view line) const {
  if (tags_.empty()) return true;
  for (const std::string& tag : others_) {
    if (line.find(tag) != std::string_view::npos) return true;
  }
  return holds_bracketed_tag(line);
}

bool LineFilter::holds_bracketed_tag(std::string_view line) const {
  if (bracketed_.empty() || line.empty()) return false;
  const char* const end = line.data() + line.size();
  const char* open = line.data();
  while ((open = static_cast<const char*>(std::memchr(open, '(', end - open))) != nullptr) {
    const auto reach = std::min<std::size_t>(end - open, longest_bracketed_);
    const auto* close = static_cast<const char*>(std::memchr(open + 1, ')', reach - 1));
    if (close != nullptr) {
      if (bracketed_.find(std::string_view(open, close + 1 - open)) != bracketed_.end())
        return true;
    }
    ++open;
  }
  return false;
}

}  // namespace vorlen
