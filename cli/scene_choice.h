#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "cleaning/cleaning_options.h"
#include "scenes/scene_list.h"

namespace vorlen::cli {

// --scene N, --scene-at TIME and --gap MINUTES: the scene of a log to clean.
struct SceneChoice {
  std::optional<std::size_t> number;
  std::optional<std::string> at;
  std::int64_t gap_minutes = default_scene_gap_minutes;

  void add_to(CLI::App& command);
  bool given() const { return number || at; }
};

// Reads the input up to the chosen scene and narrows options.scene to its lines.
// Returns an exit code when the run must end here, having said why: the choice is
// wrong or met with --from or --to (exit 2), there is no such scene (exit 2), or the
// input cannot be read (exit 1). Nothing is written.
std::optional<int> narrow_to_scene(const SceneChoice& choice, const std::string& input,
                                   CleaningOptions& options);

}  // namespace vorlen::cli
