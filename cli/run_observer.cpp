#include "cli/run_observer.h"

#include <iostream>

#include "cli/exit_codes.h"

namespace vorlen::cli {

int report_unfinished(const CleanResult& result, const std::filesystem::path& output) {
  switch (result.end) {
    case CleanEnd::done:
      return exit_ok;
    case CleanEnd::failed:
      std::cerr << "vorlen-logs: " << result.error->what() << std::endl;
      return exit_run_error;
    case CleanEnd::declined:
      std::cerr << "vorlen-logs: " << output.string()
                << ": looks like a chat log, not a cleaned file; it was left as it is (--force "
                   "replaces it)"
                << std::endl;
      return exit_run_error;
    case CleanEnd::cancelled:
      break;
  }
  std::cerr << "vorlen-logs: interrupted; " << output.string() << " was left as it was"
            << std::endl;
  return exit_interrupted(platform::interrupt_requested());
}

}  // namespace vorlen::cli
