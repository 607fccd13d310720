#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "platform/path_utf8.h"
#endif

#include "cli/clean_command.h"
#include "cli/clean_files_command.h"
#include "cli/exit_codes.h"
#include "cli/organise_command.h"

namespace {

// Every argument, file names included, as UTF-8.
int run(int argc, const char* const* argv) {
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
  if (clean.chosen()) return clean.run();
  if (clean_files.chosen()) return clean_files.run();
  if (organise.chosen()) return organise.run();
  return exit_usage;
}

}  // namespace

#ifdef _WIN32
// Windows hands the arguments over as UTF-16; the console is told that the program
// writes UTF-8.
int wmain(int argc, wchar_t** argv) {
  ::SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.push_back(vorlen::platform::path_to_utf8(std::filesystem::path(argv[i])));
  }
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  return run(argc, pointers.data());
}
#else
int main(int argc, char** argv) {
  return run(argc, argv);
}
#endif
