/*
 * Builds the command overview from the parser itself, so a newly registered command appears
 * without an edit here.
 */
#include "cli/command_list.h"

#include <algorithm>

namespace vorlen::cli {

std::string command_list_text(const CLI::App& app) {
  // An empty filter returns all subcommands; calling without an argument would return only those
  // already parsed.
  const std::vector<const CLI::App*> commands = app.get_subcommands({});
  std::size_t widest = 0;
  for (const CLI::App* command : commands) widest = std::max(widest, command->get_name().size());
  std::string text = "usage: " + app.get_name() + " [--help] [--version] COMMAND [ARGS]\n\n";
  text += "Commands:\n";
  for (const CLI::App* command : commands) {
    const std::string& name = command->get_name();
    text += "  " + name + std::string(widest - name.size() + 2, ' ') + command->get_description() +
            '\n';
  }
  text += "\nRun '" + app.get_name() + " help COMMAND' for the options of a command.\n";
  return text;
}

}  // namespace vorlen::cli
