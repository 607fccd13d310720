#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace vorlen::cli {

// The one-line usage and the commands of the parser, one line each with what it
// does, as printed when no command or an unknown one was given:
//   usage: vorlen-logs [--help] [--version] COMMAND [ARGS]
//
//   Commands:
//     clean        Clean one log into one output file
//     ...
std::string command_list_text(const CLI::App& app);

}  // namespace vorlen::cli
