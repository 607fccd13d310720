#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "merge/merge_request.h"

namespace vorlen {

// What a merge tells the player: a line for the merge, then one for each log (its
// character, the offset used and where it came from, lines read, written and dropped
// as duplicates), output being how to name where the merge went.
std::string merge_report_text(const MergeResult& result, const std::string& output);

// A warning of a merge, by log: the log is empty, or it shares too few messages with
// the reference for its offset to be found (offset_not_found; a front end says how to
// give it by hand).
struct MergeWarning {
  std::size_t log = 0;
  bool offset_not_found = false;
  std::string text;
};
std::vector<MergeWarning> merge_warnings(const MergeResult& result);

}  // namespace vorlen
