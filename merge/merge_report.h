#pragma once

#include <string>
#include <vector>

#include "merge/merge_request.h"

namespace vorlen {

// What a merge tells the player: a line for the merge, then one for each log (its
// character, the offset used and where it came from, lines read, written and dropped
// as duplicates), output being how to name where the merge went.
std::string merge_report_text(const MergeResult& result, const std::string& output);

// The warnings of a merge: a log that is empty, a log that shares too few messages
// with the reference for its offset to be found.
std::vector<std::string> merge_warnings(const MergeResult& result);

}  // namespace vorlen
