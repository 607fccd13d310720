/*
 * Composes the organiser's output paths from a name and a date, as text alone. The day file's name
 * repeats every part its folders are named after, so measuring that one name is enough for the
 * whole path.
 */
#include "organise/organised_paths.h"

#include <string>

#include "platform/path_utf8.h"

namespace vorlen {

std::filesystem::path day_file_path(const std::filesystem::path& output_dir,
                                    std::string_view lower_name, const LogDate& date) {
  const std::string year = zero_padded(date.year, 4);
  const std::string month = zero_padded(date.month, 2);
  const std::string day = zero_padded(date.day, 2);
  std::filesystem::path path = output_dir;
  if (!lower_name.empty()) path /= platform::path_from_utf8(lower_name);
  // For "ann" on 7 March 2024 this gives log_ann_2024_03_07.log; an empty name leaves two
  // underscores, log__2024_03_07.log.
  std::string file_name = "log_";
  file_name.append(lower_name).append("_").append(year).append("_").append(month);
  file_name.append("_").append(day).append(".log");
  return path / year / month / platform::path_from_utf8(file_name);
}

bool fits_name_limit(const std::filesystem::path& day_file, std::size_t name_limit) {
  // Counts units of path::native(), the same units name_length_limit answers in.
  return day_file.filename().native().size() <= name_limit;
}

std::string manual_check_name(std::string_view lower_name) {
  return "log_" + std::string(lower_name) + "_manual_check.log";
}

std::filesystem::path manual_check_path(const std::filesystem::path& output_dir,
                                        std::string_view lower_name) {
  return output_dir / platform::path_from_utf8(manual_check_name(lower_name));
}

}  // namespace vorlen
