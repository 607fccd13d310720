#pragma once

#include <string_view>

namespace vorlen {

// Whether a file of that name is one of the organiser's own files in an output
// folder (its record, the record's next version being written, its journal), which
// hold no log lines.
bool is_organiser_record(std::string_view file_name);

}  // namespace vorlen
