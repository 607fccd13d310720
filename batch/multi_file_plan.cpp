/*
 * Turns one text of paths into a list, and each path into the fields for cleaning it. The output
 * path, and the character name when there is no override, are derived from the path's last
 * component. The functions keep no state, so the caller passes the current name in for each file.
 */
#include "batch/multi_file_plan.h"

#include <filesystem>

#include "batch/charname_from_file.h"
#include "platform/path_utf8.h"

namespace vorlen {

std::vector<std::string> split_input_list(std::string_view list) {
  std::vector<std::string> paths;
  std::size_t start = 0;
  while (true) {
    const std::size_t separator = list.find(';', start);
    // For the last piece separator is npos and substr clamps the length; "a;;b" gives "a", "" and
    // "b".
    paths.emplace_back(list.substr(start, separator - start));
    if (separator == std::string_view::npos) return paths;
    start = separator + 1;
  }
}

std::string base_name_of(std::string_view path) {
  return platform::path_to_utf8(platform::path_from_utf8(path).filename());
}

std::string output_path_for(std::string_view output_dir, std::string_view input_path) {
  std::string base_name = base_name_of(input_path);
  if (output_dir.empty()) return base_name;
  return platform::path_to_utf8(platform::path_from_utf8(output_dir) /
                                platform::path_from_utf8(base_name));
}

std::string charname_for(std::string_view name_override, std::string_view input_path,
                         std::string_view current_name) {
  if (!name_override.empty()) return std::string(name_override);
  // "log_.txt" yields an empty name, which still counts as found and so replaces the current one.
  return charname_from_file_name(base_name_of(input_path)).value_or(std::string(current_name));
}

SingleFileFields fields_for_path(std::string_view input_path, std::string_view output_dir,
                                 std::string_view name_override, std::string_view current_name) {
  return {std::string(input_path), output_path_for(output_dir, input_path),
          charname_for(name_override, input_path, current_name)};
}

}  // namespace vorlen
