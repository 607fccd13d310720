#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace vorlen::cli {

// The bash completion of vorlen-logs, written from its parser and from the
// channel, category and flag tables: commands, options, and the items of the
// --channels, --system and --keep lists.
std::string bash_completion_script(CLI::App& app);

}  // namespace vorlen::cli
