#pragma once

// The two programs' entry into the command line, without its parser's headers, so
// that the files of their main() compile in a moment.

#include <string>
#include <vector>

namespace vorlen::cli {

// Runs vorlen-logs on the words (without the program's name) and returns the exit
// code (see VorlenLogsApp::run).
int run_vorlen_logs(const std::string& version, std::vector<std::string> words);

// The bash completion of vorlen-logs, written from its parser.
std::string vorlen_logs_completion();

}  // namespace vorlen::cli
