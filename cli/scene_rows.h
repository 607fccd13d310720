#pragma once

#include <string>

#include "scenes/scene_tally.h"

namespace vorlen::cli {

// How a scene list is printed: columns of fixed widths for a terminal (so that they
// line up without waiting for the whole list), tab-separated for a pipe, CSV, or a
// JSON array written scene by scene.
enum class SceneListStyle { columns, tabs, csv, json };

// What comes before the first scene, after a scene, and after the last.
std::string scene_list_head(SceneListStyle style);
std::string scene_row(SceneListStyle style, const SceneSummary& scene);
std::string scene_list_tail(SceneListStyle style, std::size_t scenes);

}  // namespace vorlen::cli
