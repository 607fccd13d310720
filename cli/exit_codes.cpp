/*
 * Tells the user of a wrong command line and lists the exit codes for the help.
 */
#include "cli/exit_codes.h"

#include <iostream>

namespace vorlen::cli {

int usage_error(const std::string& message, const std::string& command) {
  std::cerr << "vorlen-logs: " << message << '\n';
  if (command.empty()) {
    std::cerr << "Run 'vorlen-logs help' for the commands and their options.\n";
  } else {
    std::cerr << "Run 'vorlen-logs help " << command << "' for the options of " << command << ".\n";
  }
  // The code comes back so that a command can report and leave in one return statement.
  return exit_usage;
}

std::string exit_codes_text() {
  return "Exit codes:\n"
         "  0  done\n"
         "  1  a file or folder could not be read or written; the message names it and says "
         "why\n"
         "  2  the command line is wrong\n";
}

}  // namespace vorlen::cli
