#pragma once

#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "cleaning/clean_file.h"
#include "cleaning/cleaning_options.h"

// What the preview shows of a run: the first kept lines in the chosen format, and
// how far the run got. Never writes a file.
namespace vorlen::ui::preview {

inline constexpr std::uint64_t max_kept_lines = 500;

struct Request {
  std::filesystem::path input;
  vorlen::CleaningOptions options;
  // True once a newer preview is asked for: the run may stop.
  std::function<bool()> stale;
  // The kept lines to show (0: every one), and the bytes of text past which the run
  // stops (0: no such limit; the text then ends a little past it).
  std::uint64_t max_kept = max_kept_lines;
  std::size_t max_bytes = 0;
};

struct Result {
  std::string text;  // in the chosen format
  vorlen::LineCounts counts;
  bool complete = false;  // the whole input was read
  QString error;          // why there is nothing to show
};

// Computes a preview; called on a worker thread.
using Worker = std::function<Result(const Request&)>;

// The real run: the input's first max_kept kept lines, into memory.
Result run(const Request& request);

// "Preview: 93 of 1,537 lines would be kept" for a whole input, "Preview: the first
// 500 kept lines (N lines read)" for one cut short.
QString counts_text(const Result& result);

}  // namespace vorlen::ui::preview
