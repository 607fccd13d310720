/*
 * Holds the scenes subcommand: the constructor registers it and binds its members to options,
 * parsing fills them, and run() reads them, so the object must stay in place until parsing is
 * over.
 */
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "cli/option_lists.h"
#include "scenes/scene_list.h"

namespace vorlen::cli {

// vorlen-logs scenes LOG [options]
class ScenesCommand {
 public:
  explicit ScenesCommand(CLI::App& app);

  bool chosen() const { return command_->parsed(); }
  int run() const;

 private:
  CLI::App* command_;
  std::string input_;
  ListArguments channels_;
  ListArguments system_;
  std::int64_t gap_minutes_ = default_scene_gap_minutes;
  std::optional<std::string> name_;
  bool json_ = false;
  bool csv_ = false;
  bool anonymise_ = false;
};

}  // namespace vorlen::cli
