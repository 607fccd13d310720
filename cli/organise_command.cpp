#include "cli/organise_command.h"

#include <filesystem>
#include <iostream>
#include <limits>
#include <ranges>
#include <vector>

#include "batch/charname_folder.h"
#include "batch/log_organiser.h"
#include "batch/organise_refusals.h"
#include "cli/exit_codes.h"
#include "cli/progress_line.h"
#include "platform/interrupts.h"
#include "platform/path_utf8.h"

namespace vorlen::cli {
namespace {

class OrganiseProgressLine : public OrganiseObserver {
 public:
  explicit OrganiseProgressLine(bool wanted) : line_(wanted) {}
  void progress(const OrganiseProgress& done) override {
    line_.show(std::to_string(done.files) + " files, " + std::to_string(done.lines) +
               " lines done");
  }
  void clear() { line_.clear(); }
  bool cancelled() override { return platform::interrupt_requested() != 0; }

 private:
  ProgressLine line_;
};

void print_summary(const OrganiseResult& result, bool update) {
  std::cout << "Organised " << result.done.files << " files, " << result.done.lines
            << " lines.\nCharacter names:\n";
  for (const std::string& name : result.names) std::cout << name << '\n';
  if (!update) return;
  std::cout << "New lines:\n";
  for (const CharacterLines& lines : result.new_lines) {
    std::cout << lines.name << ": " << lines.lines << " lines into " << lines.day_files
              << " day files\n";
  }
}

void print_problems(const OrganiseResult& result) {
  if (result.record_not_trusted) {
    std::cerr << "vorlen-logs: the record of the earlier run is not trusted: "
              << *result.record_not_trusted
              << "; every file is organised anew, beside the earlier files (\"_1\" names)\n";
  }
  for (const FileError& whole : result.read_whole) {
    std::cerr << "vorlen-logs: " << whole.what() << '\n';
  }
  for (const FileError& skipped : result.skipped) {
    std::cerr << "vorlen-logs: skipped " << skipped.what() << '\n';
  }
  for (const PartlyOrganised& partly : result.partly) {
    std::cerr << "vorlen-logs: partly organised " << partly.error.path() << ": " << partly.lines
              << " lines filed, then " << partly.error.reason() << '\n';
  }
  if (result.stopped) std::cerr << "vorlen-logs: stopped: " << result.stopped->what() << '\n';
}

namespace fs = std::filesystem;

// Removes each folder of the list that is still empty, in order.
void remove_empty_folders(const std::vector<fs::path>& folders) {
  std::error_code error;
  for (const fs::path& folder : folders) fs::remove(folder, error);  // fails unless empty
}

// Creates the missing folders of path, from the top down; returns those it created,
// the deepest first. Throws FileError naming the folder that could not be made.
std::vector<fs::path> create_missing_folders(const fs::path& path) {
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path folder = path; !folder.empty() && !fs::exists(fs::symlink_status(folder, error));
       folder = folder.parent_path()) {
    missing.push_back(folder);
    if (folder == folder.parent_path()) break;
  }
  std::vector<fs::path> created;
  for (const fs::path& folder : std::views::reverse(missing)) {
    if (!fs::create_directory(folder, error) && error) {
      remove_empty_folders(created);
      throw FileError(platform::path_to_utf8(folder),
                      "cannot create the folder: " + error.message());
    }
    created.insert(created.begin(), folder);
  }
  return created;
}

}  // namespace

OrganiseCommand::OrganiseCommand(CLI::App& app)
    : command_(
          app.add_subcommand("organise",
                             "File every line below a folder into one file per character and day, "
                             "never changing a file that exists")) {
  command_->add_option("INPUT_DIR", input_dir_, "The folder of logs to read")
      ->required()
      ->type_name("DIR");
  command_->add_option("OUTPUT_DIR", output_dir_, "The (empty) folder to write into")
      ->required()
      ->type_name("DIR");
  command_
      ->add_option("--name", name_,
                   "Character name for every file (default: the name in each file's name, "
                   "after log_)")
      ->type_name("NAME");
  command_->add_flag("-p,--parents", parents_,
                     "Create OUTPUT_DIR and its missing parent folders first");
  command_->add_flag("-q,--quiet", quiet_, "Print nothing but errors and warnings");
  command_->add_flag("-u,--update", update_,
                     "Only add new lines: go on from what the last run into OUTPUT_DIR filed");
  command_->footer(
      "Examples:\n"
      "  vorlen-logs organise ~/game/logs ~/game/sorted --parents\n"
      "  vorlen-logs organise old-pc/logs sorted --name Anna\n"
      "  vorlen-logs organise --update ~/game/logs ~/game/sorted\n\n" +
      exit_codes_text());
}

int OrganiseCommand::run() const {
  std::string name_field = name_;
  if (!name_field.empty()) {
    // Only what the name holds; one too long for the output folder is refused by the run.
    const auto problem =
        charname_problem(lower_case_charname(name_field), std::numeric_limits<std::size_t>::max());
    if (problem) return usage_error("--name " + name_field + ": cannot be used: " + *problem);
  }
  std::vector<fs::path> created;
  try {
    if (parents_) created = create_missing_folders(output_dir_);
  } catch (const FileError& error) {
    std::cerr << "vorlen-logs: " << error.what() << '\n';
    return exit_run_error;
  }
  PathMemo my_pathes;
  OrganiseProgressLine progress(!quiet_);
  platform::catch_interrupts();
  const OrganiseResult result =
      organise_logs(platform::path_from_utf8(input_dir_), platform::path_from_utf8(output_dir_),
                    name_field, my_pathes, &progress, nullptr, update_);
  progress.clear();
  if (result.refused) {
    remove_empty_folders(created);  // a refused run leaves nothing behind
    std::cerr << "vorlen-logs: " << result.refused->what() << '\n';
    return exit_run_error;
  }
  if (!quiet_) print_summary(result, update_);
  print_problems(result);
  if (result.cancelled) {
    std::cerr << "vorlen-logs: interrupted; what was filed is recorded, and organise --update "
                 "goes on from there\n";
    return exit_interrupted(platform::interrupt_requested());
  }
  return result.ok() ? exit_ok : exit_run_error;
}

}  // namespace vorlen::cli
