/*
 * Declares the scenes subcommand and carries it out. The constructor ties each option to a member,
 * which CLI11 fills during parsing; run() must come after that and turns the members into
 * SceneListOptions. list_scenes() then hands each scene to PrintingSink, which prints it at once,
 * so the list is not held in memory here. An error in the result is reported only after the list
 * has been closed.
 */
#include "cli/scenes_command.h"

#include <iostream>

#include "batch/charname_from_file.h"
#include "cli/exit_codes.h"
#include "cli/option_values.h"
#include "cli/scene_choice.h"
#include "cli/scene_rows.h"
#include "platform/path_utf8.h"
#include "platform/terminal.h"

namespace vorlen::cli {
namespace {

// Prints each scene as it comes.
class PrintingSink final : public SceneSink {
 public:
  explicit PrintingSink(SceneListStyle style) : style_(style) {}

  bool scene(const SceneSummary& scene) override {
    std::cout << scene_row(style_, scene);
    return true;
  }

 private:
  SceneListStyle style_;
};

// A --name that was given wins, even an empty one, as only its presence is tested. Otherwise the
// name comes from the last part of the path, and is empty when that yields none.
std::string own_name(const std::optional<std::string>& name, const std::string& input) {
  if (name) return *name;
  return charname_from_file_name(platform::path_to_utf8(platform::path_from_utf8(input).filename()))
      .value_or("");
}

}  // namespace

ScenesCommand::ScenesCommand(CLI::App& app)
    : command_(app.add_subcommand(
          "scenes", "List the scenes of a log: runs of lines without a long pause between them")) {
  command_->add_option("LOG", input_, "The log to read")->required()->type_name("FILE");
  // The gap may be 0 to max_scene_gap_minutes, the same upper limit that the header of SceneChoice
  // sets for its own --gap.
  allow_whole_numbers(*command_
                           ->add_option("--gap", gap_minutes_,
                                        "Minutes without a line that end a scene (default 20); a "
                                        "pause of exactly this long stays in the scene")
                           ->type_name("MINUTES"),
                      0, max_scene_gap_minutes);
  command_
      ->add_option("--channels", channels_,
                   "Channels whose lines make the scenes, as for clean (default: as clean's)")
      ->type_name("LIST")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  command_
      ->add_option("--system", system_,
                   "System message categories kept while SYSTEM is among the channels, as for "
                   "clean")
      ->type_name("LIST")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  command_
      ->add_option("--name", name_,
                   "The character's name, shown for You, Vous and Du (default: the name in the "
                   "log's file name, after log_)")
      ->type_name("NAME");
  command_->add_flag("--anonymise", anonymise_,
                     "Show every speaker but the log's own character as \"Player 1\", "
                     "\"Player 2\" ... in the order they first speak in each scene, as clean "
                     "--scene N --anonymise names them");
  auto* json =
      command_->add_flag("--json", json_, "Print the scenes as a JSON array (not with --csv)");
  // In CLI11 an exclusion holds in both directions, so the two flags are refused together in
  // either order and run() need not deal with the pair.
  command_->add_flag("--csv", csv_, "Print the scenes as CSV (not with --json)")->excludes(json);
  command_->footer(
      "Columns: scene number, first and last timestamp, duration, lines, words, and the "
      "speakers with their lines, most first.\n\n"
      "Examples:\n"
      "  vorlen-logs scenes log_Anna.txt\n"
      "  vorlen-logs scenes log_Anna.txt --gap 30 --channels \"SAY, EMOTES\" --csv\n\n" +
      exit_codes_text());
}

int ScenesCommand::run() const {
  SceneListOptions options;
  const CleaningOptions initial = CleaningOptions::initial();
  // Channels and system categories fall back to clean's initial settings separately: giving
  // --channels alone leaves the system categories at their default.
  options.chan_toggle = channels_.empty() ? initial.chan_toggle : parse_channel_list(channels_);
  options.sys_toggle = system_.empty() ? initial.sys_toggle : parse_system_list(system_);
  options.gap_minutes = gap_minutes_;
  options.charname = own_name(name_, input_);
  options.anonymise = anonymise_;
  SceneListStyle style = SceneListStyle::json;
  // The terminal is asked about only without --json. Then --csv decides, and after it the output:
  // aligned columns on a terminal, tabs into a pipe or file.
  if (!json_) {
    const bool terminal = platform::standard_output_columns().has_value();
    style = csv_ ? SceneListStyle::csv : terminal ? SceneListStyle::columns : SceneListStyle::tabs;
  }
  // The head goes out before the log is read, so even a log that cannot be read leaves a head on
  // standard output.
  std::cout << scene_list_head(style);
  PrintingSink sink(style);
  const SceneListResult result = list_scenes(platform::path_from_utf8(input_), options, sink);
  // The tail is written before the error is looked at, so that a JSON array is closed even when
  // reading failed; the exit code tells the two cases apart.
  std::cout << scene_list_tail(style, result.scenes) << std::flush;
  if (result.error) {
    std::cerr << "vorlen-logs: " << result.error->what() << std::endl;
    return exit_run_error;
  }
  return exit_ok;
}

}  // namespace vorlen::cli
