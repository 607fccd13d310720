#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "organise/log_organiser.h"

namespace vorlen::cli {

// vorlen-logs organise INPUT_DIR OUTPUT_DIR [--name NAME] [--parents]
//                      [--update|--follow|--again]
// Files every line below INPUT_DIR into day files per character under OUTPUT_DIR; with
// --follow, goes on filing the lines the logs get until Ctrl+C. An OUTPUT_DIR that
// holds an archive already takes --update, or --again for a parallel copy of it.
class OrganiseCommand {
 public:
  explicit OrganiseCommand(CLI::App& app);
  bool chosen() const { return command_->parsed(); }
  int run() const;

 private:
  std::optional<int> usage_problem() const;
  // One run of the organiser over the folders; inputs: where the files are read from
  // (nothing: the whole files).
  OrganiseResult organise_once(OrganiseObserver& observer, OrganiseInputs* inputs) const;
  // The runs of --follow after the first, until Ctrl+C; the exit code.
  int keep_following() const;

  CLI::App* command_;
  std::string input_dir_;
  std::string output_dir_;
  std::string name_;
  bool parents_ = false;
  bool quiet_ = false;
  bool update_ = false;
  bool follow_ = false;
  bool again_ = false;
};

}  // namespace vorlen::cli
