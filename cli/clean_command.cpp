#include "cli/clean_command.h"

#include <filesystem>
#include <iostream>

#include "batch/charname_from_file.h"
#include "cleaning/clean_file.h"
#include "cli/exit_codes.h"
#include "cli/option_lists.h"
#include "platform/path_utf8.h"

namespace vorlen::cli {

int usage_error(const std::string& message) {
  std::cerr << "vorlen-logs: " << message << "\nRun with --help for more information.\n";
  return exit_usage;
}

void CleaningArguments::add_to(CLI::App& command) {
  command
      .add_option("--channels", channels,
                  "Channels to keep, comma-separated (SAY,SHOUT,TEAM,GUILD,UNIVERSE,TELL,"
                  "REGION,DYN0..DYN4,EMOTES,SYSTEM), or none")
      ->capture_default_str();
  command
      .add_option("--system", system,
                  "System categories to keep while SYSTEM is kept (SYS,BC,...,R2_INVITE), or none")
      ->capture_default_str();
  command
      .add_option("--keep", keep,
                  "Parts to keep: color,channel,lang-flag,original,translated,timestamp, or none")
      ->capture_default_str();
  command.add_flag("--replace-charname", replace_charname,
                   "Put the character's name in place of You, Vous or Du");
  command.add_option("--name", name,
                     "Character name (default: the name in the input's file name, after log_)");
}

CleaningOptions CleaningArguments::options() const {
  CleaningOptions options;
  options.chan_toggle = parse_channel_list(channels);
  options.sys_toggle = parse_system_list(system);
  apply_keep_list(keep, options);
  options.replace_charname = replace_charname;
  return options;
}

CleanCommand::CleanCommand(CLI::App& app)
    : command_(app.add_subcommand("clean", "Clean one log into one output file")) {
  command_->add_option("INPUT", input_, "The log to read")->required();
  command_->add_option("OUTPUT", output_, "The file to write (created or emptied)")->required();
  cleaning_.add_to(*command_);
}

int CleanCommand::run() const {
  CleaningOptions options;
  try {
    options = cleaning_.options();
  } catch (const BadListError& error) {
    return usage_error(error.what());
  }
  std::optional<std::string> name = cleaning_.name;
  if (!name)
    name = charname_from_file_name(
        platform::path_to_utf8(platform::path_from_utf8(input_).filename()));
  if (!name && options.replace_charname) {
    return usage_error("--replace-charname needs --name: the input's file name holds no log_NAME");
  }
  options.charname = name.value_or("");

  const CleanResult result =
      clean_file(platform::path_from_utf8(input_), platform::path_from_utf8(output_), options);
  if (!result.ok()) {
    std::cerr << "vorlen-logs: " << result.error->what() << '\n';
    return exit_run_error;
  }
  std::cout << processing_done_text(result.counts) << '\n';
  return exit_ok;
}

}  // namespace vorlen::cli
