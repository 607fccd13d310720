#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace vorlen::cli {

// vorlen-logs organise INPUT_DIR OUTPUT_DIR [--name NAME] [--parents] [--update]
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
  bool parents_ = false;
  bool quiet_ = false;
  bool update_ = false;
};

}  // namespace vorlen::cli
