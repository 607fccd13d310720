#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/search_sink.h"

namespace vorlen {

// What the search of one file sent, kept to be handed on later.
class RecordedLines {
 public:
  // Sends the lines to sink, as the search sent them, under path and character.
  void replay(SearchSink& sink, std::string_view path, std::string_view character) const;

 private:
  friend class LineRecorder;
  struct Line {
    bool group_break = false;  // a break between groups, and nothing else
    std::uint64_t number = 0;
    std::uint64_t byte_offset = 0;
    std::string text;
    bool hit = false;
    std::vector<TextSpan> matches;
    std::optional<LogTime> time;
    std::string channel;
    SpeakerKind speaker_kind = SpeakerKind::none;
    std::string speaker;
  };
  std::vector<Line> lines_;
};

// Keeps what the search of one file sends, to hand it on once the files before it
// are done: a file searched ahead of its turn (what that buys: search_run.cpp). Holds
// at most max_bytes of lines; past that it stops the search and says so, and the file
// is searched again in its turn. Stops too when stop is set, or when also_ask (if any)
// says it is cancelled.
class LineRecorder final : public SearchSink {
 public:
  LineRecorder(std::size_t max_bytes, const std::atomic<bool>& stop, SearchSink* also_ask)
      : max_bytes_(max_bytes), stop_(stop), also_ask_(also_ask) {}

  // What was kept, and a start afresh for the next file.
  RecordedLines take();
  bool overflowed() const { return overflowed_; }

  void line(const SearchLine& line) override;
  void group_break() override;
  void file_failed(const FileError& /*error*/) override {}
  bool cancelled() override {
    return overflowed_ || stop_.load(std::memory_order_relaxed) ||
           (also_ask_ != nullptr && also_ask_->cancelled());
  }

 private:
  std::size_t max_bytes_;
  const std::atomic<bool>& stop_;
  SearchSink* also_ask_;
  RecordedLines kept_;
  std::size_t bytes_ = 0;
  bool overflowed_ = false;
};

}  // namespace vorlen
