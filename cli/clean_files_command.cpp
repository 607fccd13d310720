#include "cli/clean_files_command.h"

#include <filesystem>
#include <iostream>

#include "batch/charname_from_file.h"
#include "batch/multi_file_plan.h"
#include "cleaning/clean_file.h"
#include "cli/exit_codes.h"
#include "cli/option_lists.h"
#include "cli/progress_line.h"
#include "platform/path_utf8.h"

namespace vorlen::cli {
namespace {

// Shows which file of how many is being cleaned, and how far it has got.
class FilesProgress : public CleanRunObserver {
 public:
  FilesProgress(std::size_t file, std::size_t files, ProgressLine& line)
      : prefix_("file " + std::to_string(file) + " of " + std::to_string(files) + ": "),
        line_(line) {}
  void started() override { line_.show(prefix_ + "0 lines"); }
  void progress(const LineCounts& counts) override {
    line_.show(prefix_ + std::to_string(counts.orig_lines) + " lines");
  }

 private:
  std::string prefix_;
  ProgressLine& line_;
};

bool path_exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(platform::path_from_utf8(path), error);
}

struct FileOutcome {
  bool ok = false;
  std::string text;  // the status line, or what went wrong
};

// Cleans one file of the list.
FileOutcome clean_one(const SingleFileFields& fields, bool name_known, CleaningOptions options,
                      FilesProgress& progress) {
  if (!path_exists(fields.input)) return {false, fields.input + ": does not exist"};
  if (options.replace_charname && !name_known) {
    return {false,
            fields.input + ": --replace-charname needs --name: its file name holds no log_NAME"};
  }
  options.charname = fields.charname;
  const CleanResult result =
      clean_file(platform::path_from_utf8(fields.input), platform::path_from_utf8(fields.output),
                 options, &progress);
  if (!result.ok()) return {false, result.error->what()};
  return {true, fields.input + ": " + processing_done_text(result.counts)};
}

}  // namespace

CleanFilesCommand::CleanFilesCommand(CLI::App& app)
    : command_(app.add_subcommand(
          "clean-files", "Clean several logs into one folder, each under its own file name")) {
  command_->add_option("INPUT", inputs_, "The logs to read")->required();
  command_
      ->add_option("--output-dir", output_dir_,
                   "The folder to write into (an empty text: the working directory)")
      ->required();
  cleaning_.add_to(*command_);
}

int CleanFilesCommand::run() const {
  CleaningOptions options;
  try {
    options = cleaning_.options();
  } catch (const BadListError& error) {
    return usage_error(error.what());
  }
  const std::string name_override = cleaning_.name.value_or("");
  bool name_known = !name_override.empty();
  std::string charname;  // as the single-file name field: kept when a file gives none
  bool failed = false;
  ProgressLine progress_line;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    const SingleFileFields fields =
        fields_for_path(inputs_[i], output_dir_, name_override, charname);
    charname = fields.charname;
    name_known = name_known || charname_from_file_name(base_name_of(fields.input)).has_value();
    FilesProgress progress(i + 1, inputs_.size(), progress_line);
    const FileOutcome outcome = clean_one(fields, name_known, options, progress);
    progress_line.clear();
    if (outcome.ok) {
      std::cout << outcome.text << std::endl;
    } else {
      std::cerr << "vorlen-logs: " << outcome.text << std::endl;
      failed = true;
    }
  }
  return failed ? exit_run_error : exit_ok;
}

}  // namespace vorlen::cli
