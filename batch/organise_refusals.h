#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cleaning/file_error.h"

namespace vorlen {

// Why an organiser run must do nothing at all, checked in this order: the output
// folder is missing or not a folder, the input is missing or not a folder, the typed
// name cannot be a folder name, or the output folder is the input folder or lies
// inside it (the walk would read the run's own files). Nothing when the run may go.
std::optional<FileError> organise_refusal(const std::filesystem::path& input_dir,
                                          const std::filesystem::path& output_dir,
                                          const std::string& name_field);

// The reason given for a character name that cannot be a folder name.
std::string unusable_charname_reason();

}  // namespace vorlen
