/*
 * Runs one listing and turns its outcome into what the pane shows. run hands a Collector to
 * list_scenes, which fills the scene list and asks through it whether a newer request has made
 * this one stale. range_texts and counts_text then read the finished Result, and both depend on
 * whole_log being right.
 */
#include "scene_list_run.h"

#include "cleaning/log_time.h"
#include "core_text.h"
#include "scenes/scene_finder.h"

namespace vorlen::ui::scene_list_run {
namespace {

class Collector final : public vorlen::SceneSink {
 public:
  Collector(std::vector<vorlen::SceneSummary>& scenes, const std::function<bool()>& stale)
      : scenes_(scenes), stale_(stale) {}

  bool scene(const vorlen::SceneSummary& scene) override {
    scenes_.push_back(scene);
    // The scene is stored before the limit is tested, so the 10,000th is still kept when false is
    // returned.
    return scenes_.size() < max_listed_scenes;
  }
  bool cancelled() override { return stale_ && stale_(); }

 private:
  std::vector<vorlen::SceneSummary>& scenes_;
  // Refers to the request's function, so a Collector must not outlive the run call that made it.
  const std::function<bool()>& stale_;
};

QString limit_text(const std::optional<vorlen::LogTime>& time) {
  return time ? text_from_utf8(vorlen::format_log_time(*time)) : QString();
}

}  // namespace

Result run(const Request& request) {
  Result result;
  if (request.input.empty()) {
    result.error = QStringLiteral("Choose an input file to see its scenes.");
    return result;
  }
  Collector collector(result.scenes, request.stale);
  const vorlen::SceneListResult listing =
      vorlen::list_scenes(request.input, request.options, collector);
  if (listing.error) {
    result.error = text_from_utf8(listing.error->what());
    // Scenes collected before the failure go, so an error comes with an empty list.
    result.scenes.clear();
  }
  result.whole_log = listing.ok() && !listing.stopped;
  return result;
}

std::pair<QString, QString> range_texts(const Result& result, std::size_t index) {
  // In a list that stopped early, the final entry is not the log's last scene and must not be
  // treated as open-ended. An index outside the list makes at() throw.
  const bool last = result.whole_log && index + 1 == result.scenes.size();
  const vorlen::SceneOptions range = vorlen::scene_range({result.scenes.at(index), last});
  return {limit_text(range.from), limit_text(range.to)};
}

QString counts_text(const Result& result) {
  if (!result.error.isEmpty()) return result.error;
  if (result.whole_log) {
    return result.scenes.size() == 1 ? QStringLiteral("1 scene")
                                     : QStringLiteral("%1 scenes").arg(result.scenes.size());
  }
  return QStringLiteral("The first %1 scenes").arg(grouped_number(result.scenes.size()));
}

}  // namespace vorlen::ui::scene_list_run
