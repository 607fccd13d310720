#pragma once

#include <chrono>
#include <string>

namespace vorlen::cli {

// One line of progress on standard error, rewritten in place a few times a second,
// and only when standard error is a terminal: piped or redirected, or not wanted
// (--quiet), it stays silent.
class ProgressLine {
 public:
  explicit ProgressLine(bool wanted = true);
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine();

  void show(const std::string& text);
  // Takes the line away, before other output.
  void clear();

 private:
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_shown_{};
};

}  // namespace vorlen::cli
