#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_error.h"

namespace vorlen {

// Why an organiser run must do nothing at all, checked in this order: the output
// folder is missing or not a folder, the input is missing or not a folder, the typed
// name cannot name files (charname_problem), the output folder is the input folder or lies
// inside it (the walk would read the run's own files), or an archive of the organiser
// lies in the input folder or below (find_archive_record: the folders given the other
// way round, whose archive would be filed into the log folder). Nothing when the run may go.
std::optional<FileError> organise_refusal(const std::filesystem::path& input_dir,
                                          const std::filesystem::path& output_dir,
                                          const std::string& name_field);

// Why a lower-cased character name cannot name the organiser's folders and files,
// or nothing when it can: it is not a usable name on every system (is_usable_charname),
// or is too long for its manual-check file, the longest name made from it, in a folder that allows
// names of at most name_limit bytes.
std::optional<std::string> charname_problem(std::string_view lower_name, std::size_t name_limit);

}  // namespace vorlen
