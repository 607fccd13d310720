#pragma once

#include <filesystem>
#include <string_view>

namespace vorlen {

// Whether a file of that name is one of the organiser's own files in an output
// folder (its record, the record's next version being written, its journal), which
// hold no log lines.
bool is_organiser_record(std::string_view file_name);

// Whether a file of that name tells that its folder is an archive the organiser
// wrote: its record or the record's journal.
bool marks_an_archive(std::string_view file_name);

// Whether the organiser's record of an earlier run stands in folder (checked without
// following a link there).
bool holds_organiser_record(const std::filesystem::path& folder);

}  // namespace vorlen
