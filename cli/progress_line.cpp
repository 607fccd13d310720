/*
 * Keeps one status line on standard error that show() redraws in place and clear(), also called by
 * the destructor, wipes.
 */
#include "cli/progress_line.h"

#include <iostream>

#include "platform/files.h"

namespace vorlen::cli {
namespace {

constexpr auto interval = std::chrono::milliseconds(200);
constexpr const char* erase_line = "\r\033[K";

}  // namespace

ProgressLine::ProgressLine(bool wanted)
    : enabled_(wanted && platform::standard_error_is_terminal()) {}

ProgressLine::~ProgressLine() {
  clear();
}

void ProgressLine::show(const std::string& text) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  // The first text after a clear() is drawn at once; later ones that come within 200 ms are
  // dropped, not queued.
  if (shown_ && now - last_shown_ < interval) return;
  std::cerr << erase_line << text << std::flush;
  shown_ = true;
  last_shown_ = now;
}

void ProgressLine::clear() {
  if (!shown_) return;
  std::cerr << erase_line << std::flush;
  shown_ = false;
}

}  // namespace vorlen::cli
