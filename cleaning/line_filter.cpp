/*
 * Builds the list of channel tags to look for and tests log lines against it. The constructor
 * splits the tags in two: those shaped like "(SAY)" go into an open-addressed hash table, the
 * others into a list searched for as plain substrings. keeps() tries that list first, then looks
 * up one candidate in the table for each "(" it meets. The table changes only during construction.
 */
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

// The size test comes first so that a lone "(" fails and size() - 2 cannot wrap.
bool is_bracketed(std::string_view tag) {
  return tag.size() >= 2 && tag.front() == '(' && tag.back() == ')' &&
         tag.substr(1, tag.size() - 2).find_first_of("()") == std::string_view::npos;
}

}  // namespace

std::vector<std::string> build_tag_list(const ChannelSelection& chan_toggle,
                                        const SystemSelection& sys_toggle) {
  std::vector<std::string> tags;
  for (std::size_t i = 0; i < emotes_channel_index; ++i) {
    if (chan_toggle[i]) tags.push_back(tag_of("(", channel_names[i].name));
  }
  if (chan_toggle[emotes_channel_index]) tags.emplace_back("(SAY/EMT)");
  if (chan_toggle[system_channel_index]) {
    // Flag 0 stands for the bare "(SYSTEM)", so the loop over coded categories starts at 1.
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
  std::vector<std::string> bracketed;
  for (const std::string& tag : tags_) {
    if (is_bracketed(tag)) {
      bracketed.push_back(tag);
      longest_bracketed_ = std::max(longest_bracketed_, tag.size());
    } else {
      others_.push_back(tag);
    }
  }
  // An empty table stays without slots; holds_bracketed_tag() checks for that before any look-up.
  if (bracketed.empty()) return;
  std::size_t slots = 64;  // mostly free: a line's other parentheses seldom meet a tag
  while (slots < 4 * bracketed.size()) slots *= 2;
  // The slot count is a power of two, so the mask acts as a modulo: 17 tags need 68 slots and get
  // 128. At most a quarter is filled, so each probe meets a free slot and ends.
  bracketed_.resize(slots);
  slot_mask_ = slots - 1;
  for (std::string& tag : bracketed) {
    if (is_bracketed_tag(tag)) continue;  // given twice
    std::size_t slot = hash_of(tag) & slot_mask_;
    while (!bracketed_[slot].empty()) slot = (slot + 1) & slot_mask_;
    bracketed_[slot] = std::move(tag);
  }
}

std::size_t LineFilter::hash_of(std::string_view tag) {
  const auto byte = [&tag](std::size_t at) { return static_cast<unsigned char>(tag[at]); };
  // For "(SAY)" this mixes the size 5 with 'S', 'A' and 'Y'. The text must have at least two
  // bytes.
  const std::size_t hash =
      ((tag.size() * 131 + byte(1)) * 131 + byte(tag.size() / 2)) * 131 + byte(tag.size() - 2);
  return hash ^ (hash >> 7);
}

bool LineFilter::is_bracketed_tag(std::string_view text) const {
  for (std::size_t slot = hash_of(text) & slot_mask_;; slot = (slot + 1) & slot_mask_) {
    const std::string& tag = bracketed_[slot];
    if (tag.empty()) return false;
    if (tag.size() == text.size() && std::memcmp(tag.data(), text.data(), text.size()) == 0) {
      return true;
    }
  }
}

bool LineFilter::keeps(std::string_view line) const {
  if (tags_.empty()) return true;
  // An empty tag lands in this list and matches every line.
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
    // A ")" beyond the longest tag cannot close one, so the search stops there.
    const auto reach = std::min<std::size_t>(end - open, longest_bracketed_);
    const auto* close = static_cast<const char*>(std::memchr(open + 1, ')', reach - 1));
    if (close != nullptr &&
        is_bracketed_tag(std::string_view(open, static_cast<std::size_t>(close + 1 - open)))) {
      return true;
    }
    // Only one byte is skipped, since a tag may open inside a failed candidate, as in "((SAY)".
    ++open;
  }
  return false;
}

}  // namespace vorlen
