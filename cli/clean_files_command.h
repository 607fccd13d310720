#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "cli/clean_command.h"

namespace vorlen::cli {

// vorlen-logs clean-files --output-dir DIR [--name NAME] [options] INPUT...
// Cleans each input into DIR under its own file name, as the window's multi-file tab does.
class CleanFilesCommand {
 public:
  explicit CleanFilesCommand(CLI::App& app);
  bool chosen() const { return command_->parsed(); }
  int run() const;

 private:
  CLI::App* command_;
  std::vector<std::string> inputs_;
  std::string output_dir_;
  CleaningArguments cleaning_;
  bool quiet_ = false;
};

}  // namespace vorlen::cli
