/*
 * Carries out the organise subcommand: the constructor ties its options to members, and run()
 * checks them, creates folders if asked, has organise_logs do the filing and turns the result into
 * text and an exit code. The summary goes to standard output; progress, problems and refusals go
 * to standard error. With --follow, run() makes a first pass and then hands over to
 * keep_following(), which repeats organise_once() whenever follow_tree calls for it. Interrupts
 * are noticed by polling, so catch_interrupts() comes before the first pass.
 */
#include "cli/organise_command.h"

#include <filesystem>
#include <iostream>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "cli/command_words.h"
#include "cli/exit_codes.h"
#include "cli/missing_folders.h"
#include "cli/progress_line.h"
#include "cli/refusal_hints.h"
#include "follow/tree_follower.h"
#include "follow/whole_lines_inputs.h"
#include "organise/charname_folder.h"
#include "organise/log_organiser.h"
#include "organise/organise_manifest.h"
#include "organise/organise_refusals.h"
#include "organise/record_files.h"
#include "platform/interrupts.h"
#include "platform/path_utf8.h"

namespace vorlen::cli {
namespace {

namespace fs = std::filesystem;

// "1 file", "2 files": a count and its noun (which takes an "s" for any other count).
std::string count_of(std::uint64_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// Links a run to the terminal: shows its counts and passes an interrupt on as a cancel. Built with
// wanted false it draws nothing but still answers cancelled(), which the passes of --follow rely
// on.
class OrganiseProgressLine : public OrganiseObserver {
 public:
  explicit OrganiseProgressLine(bool wanted) : line_(wanted) {}
  void progress(const OrganiseProgress& done) override {
    line_.show(count_of(done.files, "file") + ", " + count_of(done.lines, "line") + " done");
  }
  void clear() { line_.clear(); }
  bool cancelled() override { return platform::interrupt_requested() != 0; }

 private:
  ProgressLine line_;
};

void print_summary(const OrganiseResult& result, bool update) {
  std::cout << "Organised " << count_of(result.done.files, "file") << ", "
            << count_of(result.done.lines, "line") << ".\nCharacter names:\n";
  for (const std::string& name : result.names) std::cout << name << '\n';
  if (!update) return;
  std::cout << "New lines:\n";
  for (const CharacterLines& lines : result.new_lines) {
    std::cout << lines.name << ": " << count_of(lines.lines, "line") << " into "
              << count_of(lines.day_files, "day file") << '\n';
  }
}

// The line for a log an update left unfiled, as its record names another character.
std::string mismatch_line(const NameMismatch& mismatch) {
  return "not filed " + mismatch.file + ": its lines were filed under the name \"" +
         mismatch.recorded + "\" before, and this run would file them under \"" + mismatch.given +
         "\"; they are kept out of " + mismatch.given + "'s day files (--name " +
         mismatch.recorded + " files them, or no --name if they were filed without one)";
}

// Each problem of a run as a line for standard error.
std::vector<std::string> problem_lines(const OrganiseResult& result) {
  // The order is fixed: files read whole, name mismatches, skipped files, partly filed files, and
  // last what stopped the run. print_new_problems compares these texts, so a line must come out
  // the same in each run for a repeated problem to stay quiet.
  std::vector<std::string> lines;
  for (const FileError& whole : result.read_whole) lines.emplace_back(whole.what());
  for (const NameMismatch& mismatch : result.name_mismatches)
    lines.push_back(mismatch_line(mismatch));
  for (const FileError& skipped : result.skipped) {
    lines.push_back("skipped " + std::string(skipped.what()));
  }
  for (const PartlyOrganised& partly : result.partly) {
    lines.push_back("partly organised " + partly.error.path() + ": " +
                    count_of(partly.lines, "line") + " filed, then " + partly.error.reason());
  }
  if (result.stopped) lines.push_back("stopped: " + std::string(result.stopped->what()));
  return lines;
}

void print_problems(const OrganiseResult& result) {
  for (const std::string& line : problem_lines(result))
    std::cerr << "vorlen-logs: " << line << '\n';
}

// Prints the problems of a run not printed before (a file skipped is told once, not
// once a run).
void print_new_problems(const OrganiseResult& result, std::set<std::string>& told) {
  for (const std::string& line : problem_lines(result)) {
    // insert().second is true only for a text not yet in the set. The whole line is the key, so a
    // partly organised file is told again when its count changes, say from "3 lines" to "5 lines".
    if (told.insert(line).second) std::cerr << "vorlen-logs: " << line << std::endl;
  }
}

bool interrupted() {
  return platform::interrupt_requested() != 0;
}

// The refusal of a run, with what gets past it.
std::string refusal_line(const OrganiseResult& result, const fs::path& input_dir,
                         const fs::path& output_dir, bool parents) {
  const std::string line = result.refused->what();
  if (result.record_damaged) {
    return line +
           "; --again writes a parallel copy of the archive beside it (\"_1\" names), or "
           "organise into a new folder";
  }
  return line + organise_refusal_hint(*result.refused, input_dir, output_dir, parents);
}

}  // namespace

// CLI11 keeps references to the bound members and writes them while parsing, so the object must
// stay where it was built until the command line is read.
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
  // The option pointers are kept so that --again can exclude both below; --update and --follow do
  // not exclude each other.
  CLI::Option* update =
      command_->add_flag("-u,--update", update_,
                         "Only add new lines: go on from what the last run into OUTPUT_DIR filed");
  CLI::Option* follow =
      command_->add_flag("--follow", follow_,
                         "Update, then stay: file each new line of the logs within a second, "
                         "until Ctrl+C (a line still without its end waits for it)");
  command_
      ->add_flag("--again", again_,
                 "Into an OUTPUT_DIR organised before, file every line again as a parallel copy "
                 "beside the earlier files (\"_1\" names), which are left as they are")
      ->excludes(update)
      ->excludes(follow);
  command_->footer(
      "Examples:\n"
      "  vorlen-logs organise ~/game/logs ~/game/sorted --parents\n"
      "  vorlen-logs organise old-pc/logs sorted --name Anna\n"
      "  vorlen-logs organise --update ~/game/logs ~/game/sorted\n"
      "  vorlen-logs organise --follow ~/game/logs ~/game/sorted\n\n"
      "An OUTPUT_DIR that holds an archive (its record " +
      std::string(manifest_name) +
      ") takes --update or --again. An INPUT_DIR that holds one (the folders swapped), or an "
      "--update whose record is damaged, is refused before anything is written.\n\n" +
      exit_codes_text());
}

// The command line's own problems: a --name that cannot name files, or a plain run
// into an archive, which would copy every day file a second time. Nothing when the
// run may start.
std::optional<int> OrganiseCommand::usage_problem() const {
  if (!name_.empty()) {
    // Only what the name holds; one too long for the output folder is refused by the run.
    const auto problem =
        charname_problem(lower_case_charname(name_), std::numeric_limits<std::size_t>::max());
    if (problem) {
      throw UsageError("--name " + name_ + ": cannot be used: " + *problem);
    }
  }
  const fs::path output_dir = platform::path_from_utf8(output_dir_);
  // Each of the three flags states what to do with an existing archive, so only a run with none of
  // them looks for a record.
  if (!update_ && !follow_ && !again_ && holds_organiser_record(output_dir)) {
    return usage_error(output_dir_ + " holds an archive organised before (its record " +
                           platform::path_to_utf8(output_dir / manifest_name) +
                           "): --update files only the lines the logs got since; --again files "
                           "every line again, as a parallel copy beside the earlier files",
                       command_->get_name());
  }
  return std::nullopt;
}

// The order matters: usage problems end the run before any folder is made, and missing folders are
// made before the organiser needs the output. The folders made are remembered so that a refused
// run can take them away again.
int OrganiseCommand::run() const {
  if (const std::optional<int> exit_code = usage_problem()) return *exit_code;
  std::vector<fs::path> created;
  try {
    if (parents_) created = create_missing_folders(output_dir_);
  } catch (const FileError& error) {
    std::cerr << "vorlen-logs: " << error.what() << '\n';
    return exit_run_error;
  }
  OrganiseProgressLine progress(!quiet_);
  // From here on Ctrl+C becomes a request that progress.cancelled() reports, so the run can end in
  // order and record what it filed.
  platform::catch_interrupts();
  const fs::path input_dir = platform::path_from_utf8(input_dir_);
  const fs::path output_dir = platform::path_from_utf8(output_dir_);
  WholeLinesInputs whole_lines;
  // Only --follow reads through whole_lines, which leaves a last line without its end for a later
  // pass; otherwise the null pointer means that whole files are read.
  const OrganiseResult result = organise_once(progress, follow_ ? &whole_lines : nullptr);
  // The progress line shares the terminal with the messages below, so it is wiped first.
  progress.clear();
  if (result.refused) {
    remove_empty_folders(created);  // a refused run leaves nothing behind
    std::cerr << "vorlen-logs: " << refusal_line(result, input_dir, output_dir, parents_) << '\n';
    return exit_run_error;
  }
  if (!quiet_) print_summary(result, update_ || follow_);
  print_problems(result);
  // Comes before the cancelled test: with --follow, an interrupt in the first pass is left to
  // keep_following(), whose stop condition sees the same request. The exit code is then the one it
  // returns, not exit_interrupted.
  if (follow_ && !result.stopped) return keep_following();
  if (result.cancelled) {
    std::cerr << "vorlen-logs: interrupted; what was filed is recorded, and organise --update "
                 "goes on from there\n";
    return exit_interrupted(platform::interrupt_requested());
  }
  return result.ok() ? exit_ok : exit_run_error;
}

OrganiseResult OrganiseCommand::organise_once(OrganiseObserver& observer,
                                              OrganiseInputs* inputs) const {
  // again_ is not passed on: --again only lifts the refusal in usage_problem(), and the run then
  // goes as a plain one with update false. --follow counts as an update even without --update.
  return organise_logs({.input = platform::path_from_utf8(input_dir_),
                        .output = platform::path_from_utf8(output_dir_),
                        .name_field = name_,
                        .observer = &observer,
                        .inputs = inputs,
                        .update = update_ || follow_});
}

// Runs the update again at once, now that the folders are watched (what came since
// the first run is filed), then on each change.
int OrganiseCommand::keep_following() const {
  if (!interrupted() && !quiet_) {
    std::cout << "Following the logs below " << input_dir_ << "; Ctrl+C stops." << std::endl;
  }
  OrganiseProgressLine quiet(false);
  WholeLinesInputs whole_lines;
  platform::FolderWatcher watcher;
  std::set<std::string> told;
  // Adds up the passes made here; the lines of the first pass in run() are not included.
  std::uint64_t lines = 0;
  int exit_code = exit_ok;
  // The first callback tells when to stop, the second files what is new. Both share exit_code by
  // reference: once a pass sets it to an error, the stop condition holds. Ctrl+C leaves it at
  // exit_ok, as that is the normal way to end --follow.
  follow_tree(
      platform::path_from_utf8(input_dir_), watcher,
      [&] { return interrupted() || exit_code != exit_ok; },
      [&] {
        const OrganiseResult result = organise_once(quiet, &whole_lines);
        lines += result.done.lines;
        if (result.refused) std::cerr << "vorlen-logs: " << result.refused->what() << std::endl;
        print_new_problems(result, told);
        // Skipped, mismatched or partly organised files do not by themselves end the following; a
        // refusal or a stop does.
        if (result.refused || result.stopped) exit_code = exit_run_error;
      });
  if (!quiet_) std::cout << "Filed " << lines << " lines while following." << std::endl;
  return exit_code;
}

}  // namespace vorlen::cli
