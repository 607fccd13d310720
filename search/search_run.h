#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "search/search_options.h"
#include "search/search_sink.h"

namespace vorlen {

struct SearchSummary {
  std::uint64_t hits = 0;
  std::uint64_t files = 0;  // files read, to the end or to an error
  std::uint64_t files_with_hits = 0;
  std::uint64_t bytes = 0;
  std::uint64_t failed = 0;  // files that could not be read to the end
  bool cancelled = false;
};

// Searches logs, folders of logs and organised archives, in the order given: a folder
// is walked as the organiser walks it (its files first, then each subfolder; links to
// folders not followed). Files are only ever opened to read. A path that does not
// exist, or a file that cannot be read, goes to the sink as a failure and the search
// goes on.
SearchSummary search_paths(const std::vector<std::filesystem::path>& paths,
                           const SearchOptions& options, SearchSink& sink);

}  // namespace vorlen
