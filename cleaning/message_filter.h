#pragma once

#include <string>
#include <string_view>

#include "cleaning/cleaning_options.h"
#include "cleaning/line_filter.h"
#include "cleaning/log_time.h"

namespace vorlen {

// The line filter over the lines of a log, in their order. The game writes a message
// that holds a line break as several lines: the first with the timestamp and the
// channel tag, the others as bare text. A line that does not begin with a timestamp
// (begins_with_timestamp) continues the message of the timestamped line before it,
// its head, and is kept exactly when the head was; a line before the first
// timestamped line of a log has no head and is tested by the tags as any line is.
class MessageFilter {
 public:
  // copy_heads: the head is copied, for a caller that asks for head() once the line
  // is gone (lines read one at a time); otherwise head() is a view of the line given.
  MessageFilter(const ChannelSelection& chan_toggle, const SystemSelection& sys_toggle,
                bool copy_heads = false);
  explicit MessageFilter(const CleaningOptions& options, bool copy_heads = false)
      : MessageFilter(options.chan_toggle, options.sys_toggle, copy_heads) {}

  // Whether the line is kept.
  bool keeps(std::string_view line) {
    line_has_header_ = begins_with_timestamp(line);
    if (!line_has_header_) return keeps_continuation(line);
    set_head(line);
    head_ = filter_.keeps(line) ? Head::kept : Head::dropped;
    return head_ == Head::kept;
  }
  // Whether a line without a timestamp of its own is kept.
  bool keeps_continuation(std::string_view line) {
    if (head_ == Head::kept) return true;
    if (head_ == Head::dropped) return false;
    if (head_ == Head::none) return filter_.keeps(line);
    return judge_head();
  }
  // The timestamped line becomes the head, judged only if a continuation asks: it
  // must then still be there, unless heads are copied.
  void follow_head(std::string_view line) {
    set_head(line);
    head_ = Head::unjudged;
  }
  // Goes on after lines read elsewhere whose last timestamped line is head (empty:
  // none), as for the first lines of a block.
  void resume_after(std::string_view head);

  // The timestamped line that heads the message of the last line given (that line
  // itself when it has a timestamp); empty before the first one.
  std::string_view head() const { return copy_heads_ ? head_copy_ : head_line_; }
  // Whether the last line given to keeps() began with a timestamp.
  bool line_has_header() const { return line_has_header_; }
  const LineFilter& tags() const { return filter_; }

 private:
  // Judges the head that follow_head() left unjudged; whether it is kept.
  bool judge_head();
  void set_head(std::string_view line) {
    if (copy_heads_) {
      head_copy_.assign(line);
    } else {
      head_line_ = line;
    }
  }

  enum class Head { none, unjudged, kept, dropped };

  LineFilter filter_;
  bool copy_heads_;
  Head head_ = Head::none;
  bool line_has_header_ = false;
  std::string_view head_line_;  // without copies
  std::string head_copy_;       // with copies
};

}  // namespace vorlen
