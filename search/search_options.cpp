/*
 * Refuses options by throwing, which search_paths() relies on before it opens a log.
 */
#include "search/search_options.h"

#include <stdexcept>

namespace vorlen {

void check_search_options(const SearchOptions& options) {
  if (options.patterns.empty()) throw std::invalid_argument("no text to search for");
  // Equal limits pass: both are inclusive, so they still select one moment.
  if (options.from && options.to && *options.to < *options.from) {
    throw std::invalid_argument("the time range starts at " + format_log_time(*options.from) +
                                ", after its end at " + format_log_time(*options.to));
  }
}

}  // namespace vorlen
