#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cleaning/cleaning_options.h"
#include "cleaning/file_error.h"

namespace vorlen {

struct LineCounts {
  std::uint64_t filtered_lines = 0;  // lines that passed the filter
  std::uint64_t orig_lines = 0;      // lines read
};

// Told what a run does, for a front end that shows it.
class CleanRunObserver {
 public:
  virtual ~CleanRunObserver() = default;
  // Both files are open and reading begins.
  virtual void started() {}
  // Called now and then while lines are read.
  virtual void progress(const LineCounts& /*counts*/) {}
};

struct CleanResult {
  LineCounts counts;
  std::optional<FileError> error;  // set when the run failed; counts then say how far it got

  bool ok() const { return !error.has_value(); }
};

inline constexpr std::string_view started_processing_text = "Started Processing...";

// "Processing done! (K lines kept out of N original lines)"
std::string processing_done_text(const LineCounts& counts);

// Cleans one log into one output file, which is created or emptied. Keeps the lines
// that the selection's tags pass and writes each one cleaned. An output that is the
// input file itself, however its path is spelled, is refused before anything is
// written. Any failure to open, read or write comes back as the result's error.
CleanResult clean_file(const std::filesystem::path& input, const std::filesystem::path& output,
                       const CleaningOptions& options, CleanRunObserver* observer = nullptr);

}  // namespace vorlen
