/*
 * Keeps the parser's command node next to the values given for it, so that chosen() can be asked
 * after parsing and run() called without arguments.
 */
#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "cli/cleaning_arguments.h"
#include "cli/scene_choice.h"

namespace vorlen::cli {

// vorlen-logs clean INPUT OUTPUT [options]
class CleanCommand {
 public:
  explicit CleanCommand(CLI::App& app);
  bool chosen() const { return command_->parsed(); }
  int run() const;

 private:
  CLI::App* command_;
  std::string input_;
  std::string output_;
  CleaningArguments cleaning_;
  SceneChoice scene_;
  bool quiet_ = false;
};

}  // namespace vorlen::cli
