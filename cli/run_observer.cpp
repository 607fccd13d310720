/*
 * Turns the events and the end of a cleaning run into terminal text and exit codes.
 * ProgressRunObserver feeds percentages to a ProgressLine it does not own while the run goes on,
 * and report_unfinished() prints why a run ended early.
 */
#include "cli/run_observer.h"

#include <iostream>

#include "cli/exit_codes.h"
#include "cli/progress_line.h"
#include "cli/refusal_hints.h"
#include "platform/path_utf8.h"

namespace vorlen::cli {

std::string progress_text(const std::string& prefix, const CleanProgress& progress) {
  std::uint64_t percent = 100;
  // An input size of 0, or a read count at or past the size, keeps 100, which also avoids dividing
  // by zero. 50 of 120 bytes give 5000 / 120 = 41, rounded down.
  if (progress.input_size > 0 && progress.bytes_read < progress.input_size) {
    percent = progress.bytes_read * 100 / progress.input_size;
  }
  return prefix + std::to_string(percent) + "%";
}

void ProgressRunObserver::started() {
  line_.show(prefix_ + "0%");
}

void ProgressRunObserver::progress(const CleanProgress& progress) {
  line_.show(progress_text(prefix_, progress));
}

int report_unfinished(const CleanResult& result, const std::filesystem::path& output) {
  switch (result.end) {
    case CleanEnd::done:
      return exit_ok;
    case CleanEnd::failed:
      // A failed result must carry an error, as it is dereferenced here.
      std::cerr << "vorlen-logs: " << result.error->what()
                << output_file_hint(*result.error, output) << std::endl;
      return exit_run_error;
    case CleanEnd::declined:
      std::cerr << "vorlen-logs: " << platform::path_to_utf8(output)
                << ": looks like a chat log, not a cleaned file; it was left as it is (--force "
                   "replaces it)"
                << std::endl;
      return exit_run_error;
    case CleanEnd::cancelled:
      break;
  }
  std::cerr << "vorlen-logs: interrupted; " << platform::path_to_utf8(output)
            << " was left as it was" << std::endl;
  return exit_interrupted(platform::interrupt_requested());
}

}  // namespace vorlen::cli
