#pragma once

#include <optional>
#include <string>
#include <variant>

#include "cleaning/scene_filter.h"
#include "scenes/scene_list.h"

namespace vorlen {

// A scene asked for by its number (from 1), or by a moment it holds: a time span,
// such as a minute, that meets the span from the scene's first to its last timestamp.
struct SceneAt {
  LogTime from;
  LogTime to;
};
using SceneWanted = std::variant<std::size_t, SceneAt>;

struct FoundScene {
  SceneSummary scene;
  bool last = false;  // no scene follows it
};

// Reads the log up to the scene asked for and the line that ends it (the whole log
// when there is no such scene, or it is the last). Nothing when there is no such
// scene; a read failure comes back as the listing's error.
struct SceneSearch {
  std::optional<FoundScene> found;
  SceneListResult listing;
};
SceneSearch find_scene(ByteSource& source, const std::string& path, const SceneListOptions& options,
                       const SceneWanted& wanted);
SceneSearch find_scene(const std::filesystem::path& path, const SceneListOptions& options,
                       const SceneWanted& wanted);

// The time range that keeps a scene's lines and no other kept line, the channel
// selection being the same: the first scene has no start, so that the undated lines
// before the first timestamp come with it; the last has no end.
SceneOptions scene_range(const FoundScene& found);

}  // namespace vorlen
