#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <new>
#include <string>

#include "cli/clean_command.h"
#include "cli/clean_files_command.h"
#include "cli/exit_codes.h"
#include "cli/organise_command.h"

int main(int argc, char** argv) {
  using namespace vorlen::cli;
  CLI::App app{"Vorlen Log Cleaner: clean and sort the chat logs of the game", "vorlen-logs"};
  app.set_version_flag("--version", std::string("vorlen-logs ") + VORLEN_VERSION);
  app.require_subcommand(1);
  const CleanCommand clean(app);
  const CleanFilesCommand clean_files(app);
  const OrganiseCommand organise(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? exit_ok : exit_usage;
  }
  // The last line of defence: every run reports its own failures naming the file;
  // what reaches here still ends with a message and exit code 1, not an abort.
  try {
    if (clean.chosen()) return clean.run();
    if (clean_files.chosen()) return clean_files.run();
    if (organise.chosen()) return organise.run();
  } catch (const std::bad_alloc&) {
    std::cerr << "vorlen-logs: not enough memory to go on" << std::endl;
    return exit_run_error;
  } catch (const std::exception& error) {
    std::cerr << "vorlen-logs: " << error.what() << std::endl;
    return exit_run_error;
  }
  return exit_usage;
}
