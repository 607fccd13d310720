#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "batch/multi_file_plan.h"
#include "platform/file_error.h"

namespace vorlen {

// One file of a multi-file run, as the front end's callback receives it.
struct MultiFileStep {
  std::size_t number = 0;  // from 1
  std::size_t count = 0;   // files in the list
  SingleFileFields fields;
  // Set when the file must not be cleaned: its output is one of the list's inputs
  // (cleaning it would replace a log that is still to be read, or was read).
  std::optional<FileError> refusal;
};

// The checks made before the first file: for each input, in list order, a refusal
// when its output is, by file identity, one of the list's inputs (its own included).
std::vector<std::optional<FileError>> output_refusals(const std::vector<std::string>& inputs,
                                                      const std::string& output_dir);

// Pairs of list positions (earlier, later) whose outputs have the same path: the later
// file's result replaces the earlier one's.
std::vector<std::pair<std::size_t, std::size_t>> shared_outputs(
    const std::vector<std::string>& inputs, const std::string& output_dir);

// The multi-file run without a window: checks the outputs, then gives each path of the
// list, in order, its three fields (the name chained through name_field, which the run
// reads and leaves holding the last file's name) and lets the callback clean it. The
// callback returns false to end the run there (a stop request).
void run_multi_file(const std::vector<std::string>& inputs, const std::string& output_dir,
                    const std::string& name_override, std::string& name_field,
                    const std::function<bool(const MultiFileStep&)>& clean_one);

}  // namespace vorlen
