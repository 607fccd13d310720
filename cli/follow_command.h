#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "cli/cleaning_arguments.h"

namespace vorlen::cli {

// vorlen-logs follow LOG [OUTPUT|-] [options of clean] [--from-start] [--wait]
// Writes each new line of LOG, cleaned, as the game writes it, until Ctrl+C.
class FollowCommand {
 public:
  explicit FollowCommand(CLI::App& app);
  bool chosen() const { return command_->parsed(); }
  int run() const;

 private:
  CLI::App* command_;
  std::string log_;
  std::string output_ = "-";
  CleaningArguments cleaning_;
  bool from_start_ = false;
  bool wait_ = false;
};

}  // namespace vorlen::cli
