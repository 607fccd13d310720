#pragma once

#include <string>
#include <vector>

#include "merge/merge_request.h"

namespace vorlen::cli {

// The report of a merge (merge_report_text) as one JSON object, with the warnings.
std::string merge_report_json(const MergeResult& result, const std::string& output,
                              const std::vector<std::string>& warnings);

}  // namespace vorlen::cli
