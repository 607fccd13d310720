#include "cli/vorlen_logs_app.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <new>

#include "cli/command_list.h"
#include "cli/command_words.h"
#include "cli/completion_script.h"
#include "cli/exit_codes.h"
#include "cli/help_format.h"
#include "cli/option_lists.h"
#include "cli/vorlen_logs.h"

namespace vorlen::cli {
namespace {

// The parser, with the wrapping help that the commands added to it inherit.
CLI::App& prepared(CLI::App& app, const std::string& version) {
  app.formatter(std::make_shared<WrappingFormatter>());
  app.set_version_flag("-V,--version", "vorlen-logs " + version);
  app.require_subcommand(1);
  app.footer(
      "Run 'vorlen-logs help COMMAND' (or 'vorlen-logs COMMAND --help') for the options of "
      "a command.\n\n"
      "Examples:\n"
      "  vorlen-logs clean log_Anna.txt anna.txt --channels \"SAY, TELL\"\n"
      "  vorlen-logs clean-files --output-dir cleaned logs/log_*.txt\n"
      "  vorlen-logs organise logs sorted --parents\n"
      "  vorlen-logs search lantern sorted\n"
      "  vorlen-logs scenes log_Anna.txt\n"

      "  vorlen-logs follow log_Anna.txt --channels \"SAY, EMOTES\"\n"
      "  vorlen-logs merge log_Anna.txt log_Bob.txt -o evening.txt\n\n" +
      exit_codes_text());
  return app;
}

}  // namespace

VorlenLogsApp::VorlenLogsApp(const std::string& version)
    : app_("Vorlen Log Cleaner: clean and sort the chat logs of the game", "vorlen-logs"),
      clean_(prepared(app_, version)),
      clean_files_(app_),
      organise_(app_),
      search_(app_),
      scenes_(app_),

      follow_(app_),
      merge_(app_) {
  // Added last, so that the commands do not inherit it.
  app_.set_help_all_flag("--help-all", "Print the help of every command and exit");
}

int VorlenLogsApp::run(std::vector<std::string> words) {
  const std::string command = chosen_command(app_, words);
  try {
    words = prepared_words(app_, std::move(words));
    std::reverse(words.begin(), words.end());  // the parser takes them last first
    app_.parse(words);
  } catch (const CommandWordError& error) {
    std::cerr << "vorlen-logs: " << error.what() << '\n' << command_list_text(app_);
    return exit_usage;
  } catch (const UsageError& error) {
    return usage_error(error.what(), command);
  } catch (const CLI::ParseError& error) {
    // Help, version and --help-categories end here too, with exit code 0.
    if (error.get_exit_code() == 0) return app_.exit(error, std::cout, std::cerr);
    return usage_error(error.what(), command);
  }
  // A command line that the parser took but a run finds wrong ends as any other does.
  // The last line of defence: every run reports its own failures naming the file;
  // what reaches here still ends with a message and exit code 1, not an abort.
  try {
    return run_chosen();
  } catch (const UsageError& error) {
    return usage_error(error.what(), command);
  } catch (const BadListError& error) {
    return usage_error(error.what(), command);
  } catch (const std::bad_alloc&) {
    std::cerr << "vorlen-logs: not enough memory to go on" << std::endl;
    return exit_run_error;
  } catch (const std::exception& error) {
    std::cerr << "vorlen-logs: " << error.what() << std::endl;
    return exit_run_error;
  }
}

int VorlenLogsApp::run_chosen() const {
  if (clean_.chosen()) return clean_.run();
  if (clean_files_.chosen()) return clean_files_.run();
  if (organise_.chosen()) return organise_.run();
  if (search_.chosen()) return search_.run();
  if (scenes_.chosen()) return scenes_.run();
  if (follow_.chosen()) return follow_.run();
  if (merge_.chosen()) return merge_.run();
  return exit_usage;
}

int run_vorlen_logs(const std::string& version, std::vector<std::string> words) {
  VorlenLogsApp program(version);
  return program.run(std::move(words));
}

std::string vorlen_logs_completion() {
  VorlenLogsApp program("");
  return bash_completion_script(program.parser());
}

}  // namespace vorlen::cli
