#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlen {

// The pieces of the multi-file run: it splits the list of inputs, then for each path
// fills the three fields of the single-file run (input, output, character name) and
// lets that run clean the file. run_multi_file (multi_file_run.h) is the loop.

// The three values that the single-file run reads.
struct SingleFileFields {
  std::string input;
  std::string output;
  std::string charname;
};

// Splits the list at every ";", trimming nothing: spaces belong to the paths, two
// separators in a row or one at either end give an empty path, and an empty list
// gives one empty path.
std::vector<std::string> split_input_list(std::string_view list);

// The last component of a path ("" when the path ends with a separator).
std::string base_name_of(std::string_view path);

// The output directory joined with the input's base name; an empty directory gives
// the bare base name.
std::string output_path_for(std::string_view output_dir, std::string_view input_path);

// The name to clean a file with: the override when it is not empty (blanks are a
// name); else the name in the file's base name; else the current name, unchanged.
std::string charname_for(std::string_view name_override, std::string_view input_path,
                         std::string_view current_name);

// All three fields for one path of the list.
SingleFileFields fields_for_path(std::string_view input_path, std::string_view output_dir,
                                 std::string_view name_override, std::string_view current_name);

}  // namespace vorlen
