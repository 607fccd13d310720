#pragma once

#include <QString>
#include <filesystem>
#include <variant>
#include <vector>

#include "cleaning/cleaning_options.h"
#include "search/search_options.h"

namespace vorlen::ui {

// The Search tab's entries as typed.
struct SearchEntries {
  QString text;
  QString folder;    // a folder of logs, an organised archive or one log
  QString speakers;  // names separated by commas; empty: anyone
  QString from;
  QString to;
};

// A search the entries ask for.
struct SearchRequest {
  std::vector<std::filesystem::path> paths;
  vorlen::SearchOptions options;
};

// Why the entries ask for no search, for the error box.
struct SearchRefusal {
  QString title;
  QString message;
};

// The search of the entries, in the channels and system message categories that the
// selection keeps; or why there is none: no folder, one that does not exist, a limit
// that is not a time, a range that holds nothing.
std::variant<SearchRequest, SearchRefusal> read_search_request(
    const SearchEntries& entries, const vorlen::CleaningOptions& selection);

}  // namespace vorlen::ui
