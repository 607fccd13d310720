#include "cli/organise_command.h"

#include <iostream>

#include "batch/charname_folder.h"
#include "batch/log_organiser.h"
#include "batch/organise_refusals.h"
#include "cli/exit_codes.h"
#include "cli/progress_line.h"
#include "platform/path_utf8.h"

namespace vorlen::cli {
namespace {

class OrganiseProgressLine : public OrganiseObserver {
 public:
  void progress(const OrganiseProgress& done) override {
    line_.show(std::to_string(done.files) + " files, " + std::to_string(done.lines) +
               " lines done");
  }
  void clear() { line_.clear(); }

 private:
  ProgressLine line_;
};

void print_summary(const OrganiseResult& result) {
  std::cout << "Organised " << result.done.files << " files, " << result.done.lines
            << " lines.\nCharacter names:\n";
  for (const std::string& name : result.names) std::cout << name << '\n';
}

void print_problems(const OrganiseResult& result) {
  for (const FileError& skipped : result.skipped) {
    std::cerr << "vorlen-logs: skipped " << skipped.what() << '\n';
  }
  if (result.stopped) std::cerr << "vorlen-logs: stopped: " << result.stopped->what() << '\n';
}

}  // namespace

OrganiseCommand::OrganiseCommand(CLI::App& app)
    : command_(
          app.add_subcommand("organise",
                             "File every line below a folder into one file per character and day, "
                             "never changing a file that exists")) {
  command_->add_option("INPUT_DIR", input_dir_, "The folder of logs to read")->required();
  command_->add_option("OUTPUT_DIR", output_dir_, "The (empty) folder to write into")->required();
  command_->add_option("--name", name_,
                       "Character name for every file (default: the name in each file's name, "
                       "after log_)");
}

int OrganiseCommand::run() const {
  std::string name_field = name_;
  if (!name_field.empty() && !is_usable_charname(lower_case_charname(name_field))) {
    return usage_error("--name " + name_field + ": cannot be used: " + unusable_charname_reason());
  }
  PathMemo my_pathes;
  OrganiseProgressLine progress;
  const OrganiseResult result =
      organise_logs(platform::path_from_utf8(input_dir_), platform::path_from_utf8(output_dir_),
                    name_field, my_pathes, &progress);
  progress.clear();
  if (result.refused) {
    std::cerr << "vorlen-logs: " << result.refused->what() << '\n';
    return exit_run_error;
  }
  print_summary(result);
  print_problems(result);
  return result.ok() ? exit_ok : exit_run_error;
}

}  // namespace vorlen::cli
