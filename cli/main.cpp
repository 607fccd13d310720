#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "batch/charname_from_file.h"
#include "cleaning/clean_file.h"
#include "cli/option_lists.h"

namespace {

constexpr int exit_ok = 0;
constexpr int exit_run_error = 1;
constexpr int exit_usage = 2;

struct CleanArguments {
  std::string input;
  std::string output;
  std::string channels = "SAY,SHOUT,EMOTES,SYSTEM";
  std::string system = "ZON";
  std::string keep = "translated";
  bool replace_charname = false;
  std::optional<std::string> name;
};

void add_clean_command(CLI::App& app, CleanArguments& args) {
  CLI::App* clean = app.add_subcommand("clean", "Clean one log into one output file");
  clean->add_option("INPUT", args.input, "The log to read")->required();
  clean->add_option("OUTPUT", args.output, "The file to write (created or emptied)")->required();
  clean->add_option("--channels", args.channels,
                    "Channels to keep, comma-separated (SAY,SHOUT,TEAM,GUILD,UNIVERSE,TELL,"
                    "REGION,DYN0..DYN4,EMOTES,SYSTEM), or none")
      ->capture_default_str();
  clean->add_option("--system", args.system,
                    "System categories to keep while SYSTEM is kept (SYS,BC,...,R2_INVITE), or none")
      ->capture_default_str();
  clean->add_option("--keep", args.keep,
                    "Parts to keep: color,channel,lang-flag,original,translated,timestamp, or none")
      ->capture_default_str();
  clean->add_flag("--replace-charname", args.replace_charname,
                  "Put the character's name in place of You, Vous or Du");
  clean->add_option("--name", args.name,
                    "Character name (default: the name in the input's file name, after log_)");
}

int usage_error(const std::string& message) {
  std::cerr << "vorlen-logs: " << message << "\nRun with --help for more information.\n";
  return exit_usage;
}

int run_clean(const CleanArguments& args) {
  vorlen::CleaningOptions options;
  try {
    options.chan_toggle = vorlen::cli::parse_channel_list(args.channels);
    options.sys_toggle = vorlen::cli::parse_system_list(args.system);
    vorlen::cli::apply_keep_list(args.keep, options);
  } catch (const vorlen::cli::BadListError& error) {
    return usage_error(error.what());
  }
  options.replace_charname = args.replace_charname;
  std::optional<std::string> name = args.name;
  if (!name) {
    name = vorlen::charname_from_file_name(std::filesystem::path(args.input).filename().string());
  }
  if (!name && args.replace_charname) {
    return usage_error("--replace-charname needs --name: the input's file name holds no log_NAME");
  }
  options.charname = name.value_or("");

  const vorlen::CleanResult result = vorlen::clean_file(args.input, args.output, options);
  if (!result.ok()) {
    std::cerr << "vorlen-logs: " << result.error->what() << '\n';
    return exit_run_error;
  }
  std::cout << vorlen::processing_done_text(result.counts) << '\n';
  return exit_ok;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Vorlen Log Cleaner: clean and sort the chat logs of the game", "vorlen-logs"};
  app.set_version_flag("--version", std::string("vorlen-logs ") + VORLEN_VERSION);
  app.require_subcommand(1);
  CleanArguments clean_args;
  add_clean_command(app, clean_args);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return code == 0 ? exit_ok : exit_usage;
  }
  if (app.got_subcommand("clean")) return run_clean(clean_args);
  return exit_usage;
}
