#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace vorlen::cli {

// vorlen-logs organise INPUT_DIR OUTPUT_DIR [--name NAME]
// Files every line below INPUT_DIR into day files per character under OUTPUT_DIR.
class OrganiseCommand {
 public:
  explicit OrganiseCommand(CLI::App& app);
  bool chosen() const { return command_->parsed(); }
  int run() const;

 private:
  CLI::App* command_;
  std::string input_dir_;
  std::string output_dir_;
  std::string name_;
};

}  // namespace vorlen::cli
