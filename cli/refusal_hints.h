#pragma once

#include <filesystem>
#include <string>

#include "platform/file_error.h"

namespace vorlen::cli {

// What gets the player past a file that failed, judged from the file system once
// the run has ended: " (...)" to follow the message, or an empty text when nothing
// is known to help.

// For the output file of a cleaning run: its folder is missing, or it is a folder.
std::string output_file_hint(const FileError& error, const std::filesystem::path& output);

// For a refused organise run: its output folder is missing (and --parents was not
// given), or its input is a file.
std::string organise_refusal_hint(const FileError& refused, const std::filesystem::path& input_dir,
                                  const std::filesystem::path& output_dir, bool parents);

}  // namespace vorlen::cli
