#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

#include "cli/option_lists.h"
#include "search/search_options.h"

namespace vorlen::cli {

// vorlen-logs search TEXT [PATH...] [options]
// Finds lines in logs, folders of logs and organised archives, as grep would, but
// knowing channels, speakers and time.
class SearchCommand {
 public:
  explicit SearchCommand(CLI::App& app);
  bool chosen() const { return command_->parsed(); }
  int run() const;

 private:
  // The options as the core takes them; throws BadListError for a wrong list or time.
  SearchOptions options() const;
  std::vector<std::string> paths() const;
  bool use_color() const;

  CLI::App* command_;
  std::vector<std::string> words_;  // TEXT then the paths, or only paths with -e
  std::vector<std::string> texts_;
  bool whole_words_ = false;
  ListArguments channels_;
  ListArguments system_;
  std::optional<std::string> from_;
  std::optional<std::string> to_;
  std::vector<std::string> speakers_;
  std::vector<std::string> characters_;
  std::optional<std::size_t> context_;
  std::optional<std::size_t> before_;
  std::optional<std::size_t> after_;
  std::string color_ = "auto";
  bool json_ = false;
  bool files_with_hits_ = false;
  bool count_ = false;
  bool quiet_ = false;
};

}  // namespace vorlen::cli
