#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cleaning/cleaning_options.h"
#include "cleaning/log_files.h"
#include "platform/file_error.h"
#include "platform/files.h"

namespace vorlen {

struct LineCounts {
  std::uint64_t filtered_lines = 0;  // lines that passed the filter
  std::uint64_t orig_lines = 0;      // lines read
};

// How far a run has got: its counts, and the bytes read of the input's size (the
// size when the run began; a log that grows meanwhile can pass it).
struct CleanProgress {
  LineCounts counts;
  std::uint64_t bytes_read = 0;
  std::uint64_t input_size = 0;
};

// Told what a run does, for a front end that shows it; asked whether to go on.
class CleanRunObserver {
 public:
  virtual ~CleanRunObserver() = default;
  // Both files are open and reading begins.
  virtual void started() {}
  // Called now and then while lines are read.
  virtual void progress(const CleanProgress& /*progress*/) {}
  // Asked between blocks of lines: true stops the run, which then leaves the output as
  // it was.
  virtual bool cancelled() { return false; }
  // The output file holds a raw chat log (looks_like_raw_log): true replaces it with
  // the cleaned text, false ends the run without effect. Without an observer, false.
  virtual bool replace_raw_log(const std::filesystem::path& /*output*/) { return false; }
};

enum class CleanEnd {
  done,
  failed,     // error says why
  cancelled,  // the observer asked to stop
  declined,   // the output is a raw log and the observer chose to keep it
};

struct CleanResult {
  LineCounts counts;
  CleanEnd end = CleanEnd::done;
  std::optional<FileError> error;  // set when the run failed; counts then say how far it got

  bool ok() const { return end == CleanEnd::done; }
};

// The checks of an output file before a run writes it, which holds what existing
// describes (nothing: nothing stands there): a FileError with input_reason when it is one
// of the inputs, however its path is spelled; declined when it holds a raw chat log that
// the observer does not say to replace (no observer: kept); done otherwise.
CleanEnd check_output_file(const std::filesystem::path& output,
                           const std::optional<platform::FileInfo>& existing,
                           const std::vector<platform::FileIdentity>& inputs,
                           std::string_view input_reason, CleanRunObserver* observer);

inline constexpr std::string_view started_processing_text = "Started Processing...";

// "Processing done! (K lines kept out of N original lines)"
std::string processing_done_text(const LineCounts& counts);

// Cleans one log into one output file. Keeps the lines that the selection's tags
// and the scene (options.scene) pass and writes each one cleaned, in options.output's
// format; a scene whose range starts after its end is refused before anything is
// written. The output is replaced only once the whole log
// is cleaned: when the run fails or is stopped, the output is as it was before and no
// other file is left behind (see CleanOutput). Refused before anything is written: an
// output that is the input file itself, however its path is spelled, and, unless the
// observer says to replace it, an output that holds a raw chat log. Any failure to
// open, read or write comes back as the result's error, naming the file.
CleanResult clean_file(const std::filesystem::path& input, const std::filesystem::path& output,
                       const CleaningOptions& options, CleanRunObserver* observer = nullptr);

// The same with the input already open as a source (tests give sources that fail).
struct CleanInput {
  ByteSource& source;
  std::string path;                                // named in errors
  std::optional<platform::FileIdentity> identity;  // of the input file, when it is one
  std::uint64_t size = 0;
};
CleanResult clean_source(const CleanInput& input, const std::filesystem::path& output,
                         const CleaningOptions& options, CleanRunObserver* observer = nullptr);

// The same into an output already open (standard output): written as the lines come,
// with no check of what it held and nothing to take back when the run fails.
CleanResult clean_to_handle(const CleanInput& input, platform::FileHandle& output,
                            const CleaningOptions& options, CleanRunObserver* observer = nullptr);

// The same into memory, for a preview that writes no file: out receives the first
// max_kept kept lines in the chosen format (with the format's frame), and the run
// stops there; the counts say how far it got.
CleanResult clean_to_memory(const CleanInput& input, std::string& out,
                            const CleaningOptions& options, std::uint64_t max_kept,
                            CleanRunObserver* observer = nullptr);

}  // namespace vorlen
