#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "organise/log_date.h"

namespace vorlen {

// Where the organiser wants a character's lines of one day, before make_path_safe:
// OUT/n/Y/M/log_n_Y_M_D.log, the year written to at least four characters, month and
// day to at least two. An empty name adds no folder.
std::filesystem::path day_file_path(const std::filesystem::path& output_dir,
                                    std::string_view lower_name, const LogDate& date);

// Whether a day file and its folders can have their names where the longest name
// allowed is name_limit bytes: a date whose year has hundreds of digits makes a file
// name longer than that. The folders' names are parts of the file name.
bool fits_name_limit(const std::filesystem::path& day_file, std::size_t name_limit);

// The name of a character's manual-check file: log_n_manual_check.log.
std::string manual_check_name(std::string_view lower_name);

// Where it wants the lines of a character whose date is unknown: OUT/log_n_manual_check.log.
std::filesystem::path manual_check_path(const std::filesystem::path& output_dir,
                                        std::string_view lower_name);

}  // namespace vorlen
