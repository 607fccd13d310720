#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "cli/clean_command.h"
#include "cli/clean_files_command.h"
#include "cli/follow_command.h"
#include "cli/merge_command.h"
#include "cli/organise_command.h"
#include "cli/scenes_command.h"
#include "cli/search_command.h"

namespace vorlen::cli {

// The command line of vorlen-logs: its parser with its commands.
class VorlenLogsApp {
 public:
  explicit VorlenLogsApp(const std::string& version);
  VorlenLogsApp(const VorlenLogsApp&) = delete;
  VorlenLogsApp& operator=(const VorlenLogsApp&) = delete;

  // Parses the words (without the program's name), runs the command and returns
  // the exit code. Every message on standard error starts with "vorlen-logs:".
  int run(std::vector<std::string> words);

  CLI::App& parser() { return app_; }

 private:
  // Runs the command parsed; throws UsageError or BadListError for what the parser
  // could not tell wrong.
  int run_chosen() const;

  CLI::App app_;
  CleanCommand clean_;
  CleanFilesCommand clean_files_;
  OrganiseCommand organise_;
  SearchCommand search_;
  ScenesCommand scenes_;
  FollowCommand follow_;
  MergeCommand merge_;
};

}  // namespace vorlen::cli
