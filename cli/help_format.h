#pragma once

#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>

namespace vorlen::cli {

// Breaks the lines of a help text that are wider than width at spaces. A line of
// two columns ("  --keep LIST   Parts of a line ...") goes on under its second
// column, an indented line a little further in than it starts, a paragraph at the
// left edge.
std::string wrap_help(const std::string& text, std::size_t width);

// CLI11's help, wrapped to the width of the terminal, with "Commands" and
// "Arguments" for CLI11's "Subcommands" and "Positionals".
class WrappingFormatter : public CLI::Formatter {
 public:
  WrappingFormatter();
  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override;
  // In --help-all, each command under a heading of its own ("Command clean:"),
  // which the manual page turns into a section.
  std::string make_expanded(const CLI::App* command) const override;
  // An option and its text, the text in the column of every option's text.
  std::string make_option(const CLI::Option* option, bool positional) const override;
  // An option's type name alone: no check's description, no REQUIRED, no Excludes.
  std::string make_option_opts(const CLI::Option* option) const override;
};

}  // namespace vorlen::cli
