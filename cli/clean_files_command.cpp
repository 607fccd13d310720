/*
 * Registers the clean-files command and runs it over its inputs one after another. The constructor
 * ties the parser to the members, the parser fills them, and run() turns them into options,
 * prepares the output folder and hands run_multi_file a callback that cleans one file per step.
 * That callback shares the options, the exit code, the count of cleaned files and the progress
 * line across the steps. A file that cannot be cleaned is reported and the next one still gets its
 * turn; only a cancelled run makes the callback return false.
 */
#include "cli/clean_files_command.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

#include "batch/charname_from_file.h"
#include "batch/multi_file_run.h"
#include "cleaning/clean_file.h"
#include "cli/exit_codes.h"
#include "cli/missing_folders.h"
#include "cli/progress_line.h"
#include "cli/run_observer.h"
#include "platform/file_error.h"
#include "platform/interrupts.h"
#include "platform/path_utf8.h"

namespace vorlen::cli {
namespace {

// The error_code overload makes exists() answer false instead of throwing, so a path that cannot
// be examined counts as missing. An empty path is missing too.
bool path_exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(platform::path_from_utf8(path), error);
}

// A file whose run did not start: its input is missing, its output is refused, or
// its name is unknown where it is needed.
std::optional<std::string> reason_not_to_run(const MultiFileStep& step, bool name_known,
                                             const CleaningOptions& options) {
  // The order decides which message the user sees: a missing input is named before a refused
  // output, and the name is looked at last, only when it is to be replaced.
  if (!path_exists(step.fields.input)) return step.fields.input + ": does not exist";
  if (step.refusal) return step.refusal->what();
  if (options.replace_charname && !name_known) {
    return step.fields.input + ": --replace-charname needs --name: its file name holds no log_NAME";
  }
  return std::nullopt;
}

void warn_about_shared_outputs(const std::vector<std::string>& inputs,
                               const std::string& output_dir) {
  for (const auto& [earlier, later] : shared_outputs(inputs, output_dir)) {
    std::cerr << "vorlen-logs: warning: " << inputs[earlier] << " and " << inputs[later]
              << " both write " << output_path_for(output_dir, inputs[later])
              << "; the later one's result replaces the earlier one's" << std::endl;
  }
}

// Why the output folder, once created, cannot take the cleaned files: not a folder.
std::optional<std::string> output_dir_problem(const std::string& dir) {
  if (dir.empty()) return std::nullopt;  // the working directory
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::status(platform::path_from_utf8(dir), error);
  // status() follows symbolic links, so a link to a folder passes the test below.
  if (error) return dir + ": " + error.message();
  if (!std::filesystem::is_directory(status)) return dir + ": the output is not a folder";
  return std::nullopt;
}

// Creates the output folder and its missing parents; on failure prints why and
// returns nothing.
std::optional<std::vector<std::filesystem::path>> make_output_dir(const std::string& dir) {
  // An empty list means success with nothing created, while nullopt means failure, so callers must
  // test the optional and not the list.
  std::vector<std::filesystem::path> created;
  try {
    if (!dir.empty()) created = create_missing_folders(platform::path_from_utf8(dir));
  } catch (const FileError& error) {
    std::cerr << "vorlen-logs: " << error.what() << '\n';
    return std::nullopt;
  }
  if (const auto problem = output_dir_problem(dir)) {
    std::cerr << "vorlen-logs: " << *problem << '\n';
    return std::nullopt;
  }
  return created;
}

}  // namespace

// The parser keeps references to the members given to add_option and add_flag and writes into them
// while parsing. The object must therefore stay at its address until parsing is over; a copy would
// not receive the values.
CleanFilesCommand::CleanFilesCommand(CLI::App& app)
    : command_(app.add_subcommand(
          "clean-files", "Clean several logs into one folder, each under its own file name")) {
  command_->add_option("INPUT", inputs_, "The logs to read")->required()->type_name("FILE");
  command_
      ->add_option("--output-dir", output_dir_,
                   "The folder to write into (required), created with its missing parent "
                   "folders when missing (an empty text: the working directory)")
      ->required()
      ->type_name("DIR");
  cleaning_.add_to(*command_);
  command_->add_flag("-q,--quiet", quiet_, "Print nothing but errors and warnings");
  command_->footer(
      "Examples:\n"
      "  vorlen-logs clean-files --output-dir cleaned logs/log_Anna_*.txt\n"
      "  vorlen-logs clean-files --output-dir cleaned --replace-charname --name Anna *.txt\n\n" +
      exit_codes_text());
}

int CleanFilesCommand::run() const {
  // Converting comes before anything touches the disk: a BadListError leaves from here with no
  // folder created.
  CleaningOptions options = cleaning_.options();
  warn_about(cleaning_.without_effect(options));
  const auto created = make_output_dir(output_dir_);
  if (!created) return exit_run_error;
  platform::catch_interrupts();
  warn_about_shared_outputs(inputs_, output_dir_);
  const std::string name_override = cleaning_.name.value_or("");
  // Once true this stays true, in step with charname, which keeps an earlier file's name. With
  // log_Anna.txt followed by notes.txt, the second file passes the --replace-charname check as
  // well.
  bool name_known = !name_override.empty();
  std::string charname;  // as the single-file name field: kept when a file gives none
  int exit_code = exit_ok;
  std::size_t cleaned = 0;
  ProgressLine progress_line(!quiet_);
  run_multi_file(inputs_, output_dir_, name_override, charname, [&](const MultiFileStep& step) {
    name_known = name_known || charname_from_file_name(base_name_of(step.fields.input)).has_value();
    if (const auto reason = reason_not_to_run(step, name_known, options)) {
      std::cerr << "vorlen-logs: " << *reason << std::endl;
      exit_code = exit_run_error;
      return true;
    }
    options.charname = step.fields.charname;
    ProgressRunObserver progress(
        cleaning_.force,
        "file " + std::to_string(step.number) + " of " + std::to_string(step.count) + ": ",
        progress_line);
    const CleanResult result =
        clean_file(platform::path_from_utf8(step.fields.input),
                   platform::path_from_utf8(step.fields.output), options, &progress);
    // The progress line is cleared before anything is printed about the file, so the result does
    // not land behind leftover progress text.
    progress_line.clear();
    if (result.ok()) {
      ++cleaned;
      if (!quiet_) {
        std::cout << step.fields.input << ": " << processing_done_text(result.counts) << std::endl;
      }
      return true;
    }
    // Taking the larger code keeps a later, milder failure from hiding a more serious one. A file
    // that succeeds leaves the code alone.
    exit_code = std::max(exit_code,
                         report_unfinished(result, platform::path_from_utf8(step.fields.output)));
    return result.end != CleanEnd::cancelled;
  });
  if (cleaned == 0) remove_empty_folders(*created);  // a run that wrote nothing leaves none
  return exit_code;
}

}  // namespace vorlen::cli
