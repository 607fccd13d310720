#pragma once

#include <string>
#include <vector>

#include "merge/merge_request.h"

namespace vorlen::cli {

// What a merge tells on standard error: a line for the merge, then one for each log
// (its character, the offset used and where it came from, lines read, written and
// dropped as duplicates).
std::string merge_report_text(const MergeResult& result, const std::string& output);

// The same as one JSON object, with the warnings.
std::string merge_report_json(const MergeResult& result, const std::string& output,
                              const std::vector<std::string>& warnings);

// The warnings of a merge: a log that is empty, a log that shares too few messages
// with the reference for its offset to be found.
std::vector<std::string> merge_warnings(const MergeResult& result);

}  // namespace vorlen::cli
