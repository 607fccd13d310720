#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

#include "cleaning/cleaning_options.h"
#include "cleaning/format_table.h"
#include "cleaning/output_format.h"
#include "cli/option_lists.h"

namespace vorlen::cli {

// The cleaning options as the command line gives them. A list not given keeps
// the selection of CleaningOptions::initial(), the window's starting state.
struct CleaningArguments {
  ListArguments channels;
  ListArguments system;
  ListArguments keep;
  bool replace_charname = false;
  std::optional<std::string> name;
  bool force = false;
  std::string format{output_format_name(OutputFormat::text)};
  std::string html_theme{html_theme_name(HtmlTheme::light)};
  std::optional<std::string> from;
  std::optional<std::string> to;
  std::vector<std::string> contains;
  std::string speakers = "plain";
  bool anonymise = false;
  std::vector<std::string> aliases;  // NAME=ALIAS

  void add_to(CLI::App& command);
  // The options without the name; throws BadListError for an unknown item, a time
  // that is no time, or a range that starts after its end.
  CleaningOptions options() const;
  // What was given but changes nothing, one sentence each.
  std::vector<std::string> without_effect(const CleaningOptions& options) const;
};

// A --from or --to limit as typed; nothing when not given or empty. Throws
// BadListError, naming the option, for a text that is no time.
std::optional<LogTime> time_limit(const std::optional<std::string>& text, RangeEnd end,
                                  const std::string& option);

// Prints "vorlen-logs: warning: ..." for each option given without effect.
void warn_about(const std::vector<std::string>& warnings);

// The 32 system message categories, one a line: code and description.
std::string categories_text();

}  // namespace vorlen::cli
