#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace vorlen {

// A piece of a line of a log that is still being written: the whole line, or, for a
// line too long to hold, one of the parts it is handed on in.
struct LinePiece {
  std::string_view text;      // without the line end
  bool has_line_end = false;  // the line ends here (CR LF, CR or LF)
  bool starts_line = true;    // false for the parts after a long line's first
};

// Cuts bytes that come in pieces of any size into lines, as the whole-file readers do:
// CR LF, CR and LF each end a line, and a CR LF cut between two pieces is one line
// end. A line is handed on once its end has come; what comes after the last line end
// waits for more. A line that grows to longest_piece bytes without its end is handed
// on in parts of that size, so memory never holds more than one part.
class LineAssembler {
 public:
  static constexpr std::size_t default_longest_piece = std::size_t{16} << 20;

  explicit LineAssembler(std::size_t longest_piece = default_longest_piece)
      : longest_piece_(longest_piece) {}

  // Hands each piece that the bytes complete to take(const LinePiece&).
  template <typename Take>
  void add(std::string_view bytes, Take&& take) {
    std::size_t at = 0;
    while (at < bytes.size()) at = add_from(bytes, at, take);
  }

  // The log ended for good (replaced, truncated, removed): a line still without its
  // end is handed on as a whole line, so that it is not lost.
  template <typename Take>
  void finish(Take&& take) {
    if (!pending_.empty() || !starts_line_) hand_on({pending_, true, starts_line_}, take);
    pending_.clear();
    skip_line_feed_ = false;
  }

  // The bytes to come follow a CR: a LF first is that CR's pair, not a line.
  void start_after_carriage_return() { skip_line_feed_ = true; }

 private:
  template <typename Take>
  std::size_t add_from(std::string_view bytes, std::size_t at, Take& take) {
    if (skip_line_feed_) {
      skip_line_feed_ = false;
      if (bytes[at] == '\n') return at + 1;
    }
    const std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      keep(bytes.substr(at), take);
      return bytes.size();
    }
    std::size_t after = end + 1;
    if (bytes[end] == '\r') {
      if (after == bytes.size())
        skip_line_feed_ = true;
      else if (bytes[after] == '\n')
        ++after;
    }
    const std::string_view text = bytes.substr(at, end - at);
    if (pending_.empty() && text.size() <= longest_piece_) {
      hand_on({text, true, starts_line_}, take);
    } else {
      keep(text, take);
      hand_on({pending_, true, starts_line_}, take);
      pending_.clear();
    }
    return after;
  }

  // Holds bytes of a line without its end, handing on a full part once more comes.
  template <typename Take>
  void keep(std::string_view text, Take& take) {
    while (!text.empty()) {
      if (pending_.size() == longest_piece_) {
        hand_on({pending_, false, starts_line_}, take);
        pending_.clear();
      }
      const std::size_t room = longest_piece_ - pending_.size();
      pending_.append(text.substr(0, room));
      text.remove_prefix(std::min(room, text.size()));
    }
  }

  template <typename Take>
  void hand_on(const LinePiece& piece, Take& take) {
    take(piece);
    starts_line_ = piece.has_line_end;
  }

  std::size_t longest_piece_;
  std::string pending_;      // the line so far, when its end has not come
  bool starts_line_ = true;  // the next piece begins a line
  bool skip_line_feed_ = false;
};

}  // namespace vorlen
