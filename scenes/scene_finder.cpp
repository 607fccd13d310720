/*
 * Finds one scene by running the scene listing with a sink that remembers the first match and then
 * waits for one more scene. That further scene proves the match is not the last and ends the
 * reading early. Both searches share this path and differ only in what they list from. The match
 * then gives the time range that cuts the scene out of the log.
 */
#include "scenes/scene_finder.h"

namespace vorlen {
namespace {

bool holds(const SceneSummary& scene, const SceneWanted& wanted) {
  if (const auto* number = std::get_if<std::size_t>(&wanted)) return scene.number == *number;
  const auto& at = std::get<SceneAt>(wanted);
  // Both ends count: a scene from 20:10 to 20:40 meets a span starting at 20:40. A scene without
  // timestamps meets no span.
  return scene.start && scene.end && *scene.start <= at.to && at.from <= *scene.end;
}

// Keeps the first scene asked for and stops at the scene after it.
class FinderSink final : public SceneSink {
 public:
  explicit FinderSink(const SceneWanted& wanted) : wanted_(wanted) {}

  bool scene(const SceneSummary& scene) override {
    if (found_) {
      found_->last = false;
      return false;
    }
    if (holds(scene, wanted_)) found_ = FoundScene{scene, true};
    return true;
  }

  std::optional<FoundScene> found() const { return found_; }

 private:
  const SceneWanted& wanted_;
  std::optional<FoundScene> found_;
};

template <class Source>
SceneSearch search(Source&& list, const SceneWanted& wanted) {
  FinderSink sink(wanted);
  SceneSearch result;
  result.listing = list(sink);
  // After a read failure a match is dropped, as its last flag could still be unproven.
  if (result.listing.ok()) result.found = sink.found();
  return result;
}

}  // namespace

SceneSearch find_scene(ByteSource& source, const std::string& path, const SceneListOptions& options,
                       const SceneWanted& wanted) {
  return search([&](SceneSink& sink) { return list_scenes(source, path, options, sink); }, wanted);
}

SceneSearch find_scene(const std::filesystem::path& path, const SceneListOptions& options,
                       const SceneWanted& wanted) {
  return search([&](SceneSink& sink) { return list_scenes(path, options, sink); }, wanted);
}

SceneOptions scene_range(const FoundScene& found) {
  SceneOptions range;
  if (found.scene.number > 1) range.from = found.scene.start;
  if (!found.last) range.to = found.scene.end;
  return range;
}

}  // namespace vorlen
