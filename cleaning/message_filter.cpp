/*
 * Judges a message's head on demand and remembers the verdict, so that later continuation lines
 * reuse it.
 */
#include "cleaning/message_filter.h"

namespace vorlen {

MessageFilter::MessageFilter(const ChannelSelection& chan_toggle, const SystemSelection& sys_toggle,
                             bool copy_heads)
    : filter_(build_tag_list(chan_toggle, sys_toggle)), copy_heads_(copy_heads) {}

bool MessageFilter::judge_head() {
  head_ = filter_.keeps(head()) ? Head::kept : Head::dropped;
  return head_ == Head::kept;
}

void MessageFilter::resume_after(std::string_view head) {
  if (head.empty()) {
    // With no head, continuation lines are tested by the tags themselves.
    head_ = Head::none;
    set_head({});
  } else {
    follow_head(head);
  }
}

}  // namespace vorlen
