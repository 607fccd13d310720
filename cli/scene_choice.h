#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "cleaning/cleaning_options.h"
#include "scenes/scene_list.h"

namespace vorlen::cli {

// The longest --gap taken: some two years without a line.
inline constexpr std::uint64_t max_scene_gap_minutes = 1000000;

// --scene N, --scene-at TIME and --gap MINUTES: the scene of a log to clean.
struct SceneChoice {
  std::optional<std::size_t> number;
  std::optional<std::string> at;
  std::int64_t gap_minutes = default_scene_gap_minutes;

  void add_to(CLI::App& command);
  bool given() const { return number || at; }
};

// Reads the input up to the chosen scene and narrows options.scene to its lines.
// Throws UsageError when the choice is wrong, met with --from or --to, or names no
// scene of the log; returns exit code 1, having said why, when the input cannot be
// read. Nothing is written then.
std::optional<int> narrow_to_scene(const SceneChoice& choice, const std::string& input,
                                   CleaningOptions& options);

}  // namespace vorlen::cli
