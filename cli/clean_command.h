#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "cleaning/cleaning_options.h"

namespace vorlen::cli {

// The cleaning options as the command line gives them; the defaults are the
// window's initial state.
struct CleaningArguments {
  std::string channels = "SAY,SHOUT,EMOTES,SYSTEM";
  std::string system = "ZON";
  std::string keep = "translated";
  bool replace_charname = false;
  std::optional<std::string> name;
  bool force = false;

  void add_to(CLI::App& command);
  // The options without the name; throws BadListError for an unknown item.
  CleaningOptions options() const;
};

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
};

}  // namespace vorlen::cli
