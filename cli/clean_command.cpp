#include "cli/clean_command.h"

#include <filesystem>
#include <iostream>

#include "batch/charname_from_file.h"
#include "cleaning/clean_file.h"
#include "cli/exit_codes.h"
#include "cli/progress_line.h"
#include "cli/run_observer.h"
#include "platform/interrupts.h"
#include "platform/path_utf8.h"

namespace vorlen::cli {

CleanCommand::CleanCommand(CLI::App& app)
    : command_(app.add_subcommand("clean", "Clean one log into one output file")) {
  command_->add_option("INPUT", input_, "The log to read")->required()->type_name("FILE");
  command_
      ->add_option("OUTPUT", output_,
                   "The file to write (created, or replaced once the whole log is cleaned)")
      ->required()
      ->type_name("FILE");
  cleaning_.add_to(*command_);
  command_->add_flag("-q,--quiet", quiet_, "Print nothing but errors and warnings");
  command_->footer(
      "Examples:\n"
      "  vorlen-logs clean log_Anna.txt anna.txt\n"
      "  vorlen-logs clean log_Anna.txt out.txt --channels \"SAY, TELL\" --keep timestamp\n"
      "  vorlen-logs clean log_Anna.txt anna.txt --replace-charname --channels all\n\n" +
      exit_codes_text());
}

int CleanCommand::run() const {
  CleaningOptions options;
  try {
    options = cleaning_.options();
  } catch (const BadListError& error) {
    return usage_error(error.what());
  }
  warn_about(cleaning_.without_effect(options));
  std::optional<std::string> name = cleaning_.name;
  if (!name)
    name = charname_from_file_name(
        platform::path_to_utf8(platform::path_from_utf8(input_).filename()));
  if (!name && options.replace_charname) {
    return usage_error("--replace-charname needs --name: the input's file name holds no log_NAME");
  }
  options.charname = name.value_or("");

  platform::catch_interrupts();
  ProgressLine progress_line(!quiet_);
  ProgressRunObserver observer(cleaning_.force, "", progress_line);
  const CleanResult result = clean_file(platform::path_from_utf8(input_),
                                        platform::path_from_utf8(output_), options, &observer);
  progress_line.clear();
  if (!result.ok()) return report_unfinished(result, platform::path_from_utf8(output_));
  if (!quiet_) std::cout << processing_done_text(result.counts) << '\n';
  return exit_ok;
}

}  // namespace vorlen::cli
