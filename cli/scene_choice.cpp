/*
 * Limits a cleaning run to one scene, chosen by its number or by a moment in it. add_to() binds
 * the options, and narrow_to_scene() later finds the scene in the input and writes its time range
 * into options.scene, the fields that also hold the --from and --to limits. It must therefore run
 * before the cleaning uses those options.
 */
#include "cli/scene_choice.h"

#include <iostream>

#include "cli/command_words.h"
#include "cli/exit_codes.h"
#include "cli/option_values.h"
#include "platform/path_utf8.h"
#include "scenes/scene_finder.h"

namespace vorlen::cli {
namespace {

// A number is used first if both are set; without one, at must hold a text, as it is dereferenced.
std::optional<SceneWanted> wanted_scene(const SceneChoice& choice) {
  if (choice.number) return SceneWanted{*choice.number};
  // The one text is read as both the start and the end of a range, so a date without a time can
  // stand for a span rather than an instant.
  const std::optional<LogTime> from = parse_time_limit(*choice.at, RangeEnd::from);
  const std::optional<LogTime> to = parse_time_limit(*choice.at, RangeEnd::to);
  if (!from || !to) return std::nullopt;
  return SceneWanted{SceneAt{*from, *to}};
}

std::string wanted_text(const SceneChoice& choice) {
  return choice.number ? "no scene " + std::to_string(*choice.number) : "no scene at " + *choice.at;
}

}  // namespace

void SceneChoice::add_to(CLI::App& command) {
  CLI::Option* scene = command
                           .add_option("--scene", number,
                                       "Write only this scene of the log (1 is the first; "
                                       "'vorlen-logs scenes' lists them); reads the log twice")
                           ->type_name("N");
  allow_whole_numbers(*scene, 1);
  command
      .add_option("--scene-at", at,
                  "Write only the scene that holds this moment, \"YYYY/MM/DD HH:MM[:SS]\" "
                  "(not with --scene)")
      ->type_name("TIME")
      ->excludes(scene);
  allow_whole_numbers(*command
                           .add_option("--gap", gap_minutes,
                                       "Minutes without a line that end a scene, for --scene and "
                                       "--scene-at (default 20)")
                           ->type_name("MINUTES"),
                      0, max_scene_gap_minutes);
}

// An empty return means the cleaning can go on, also when no scene was asked for. An exit code
// means the log could not be listed, while a mistake in the request throws UsageError. options is
// changed only after a scene is found.
std::optional<int> narrow_to_scene(const SceneChoice& choice, const std::string& input,
                                   CleaningOptions& options) {
  if (!choice.given()) return std::nullopt;
  // The range found below would overwrite limits already set, so the two kinds are not mixed.
  if (options.scene.from || options.scene.to) {
    throw UsageError("--scene and --scene-at cannot go with --from or --to");
  }
  // The log is read once to find the scene and again to clean it, which standard input cannot
  // offer.
  if (input == "-") throw UsageError("--scene and --scene-at need a file, not standard input");
  const std::optional<SceneWanted> wanted = wanted_scene(choice);
  if (!wanted) {
    throw UsageError("--scene-at " + *choice.at +
                     ": not a time; write YYYY/MM/DD HH:MM[:SS] or YYYY/MM/DD");
  }
  const SceneListOptions list{options.chan_toggle, options.sys_toggle, choice.gap_minutes, ""};
  const SceneSearch search = find_scene(platform::path_from_utf8(input), list, *wanted);
  if (search.listing.error) {
    std::cerr << "vorlen-logs: " << search.listing.error->what() << std::endl;
    return exit_run_error;
  }
  if (!search.found) {
    throw UsageError(input + ": " + wanted_text(choice) + " (the log has " +
                     std::to_string(search.listing.scenes) + " with a gap of " +
                     std::to_string(choice.gap_minutes) + " minutes); nothing was written");
  }
  const SceneOptions range = scene_range(*search.found);
  options.scene.from = range.from;
  options.scene.to = range.to;
  return std::nullopt;
}

}  // namespace vorlen::cli
