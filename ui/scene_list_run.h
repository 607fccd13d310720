#pragma once

#include <QString>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "scenes/scene_list.h"
#include "scenes/scene_tally.h"

// The scenes of a log as the window lists them: read on a worker thread, at most
// max_listed_scenes of them, so that a list over years of logs stays small.
namespace vorlen::ui::scene_list_run {

inline constexpr std::size_t max_listed_scenes = 10000;

struct Request {
  std::filesystem::path input;
  vorlen::SceneListOptions options;
  // True once a newer list is asked for: the listing may stop.
  std::function<bool()> stale;
};

struct Result {
  std::vector<vorlen::SceneSummary> scenes;
  bool whole_log = false;  // the last scene listed is the log's last
  QString error;           // why there is no list
};

// Lists the input's scenes; called on a worker thread.
Result run(const Request& request);

// The From and To texts that cut out scene index of the list and no other kept line:
// empty for the first scene's From and the log's last scene's To.
std::pair<QString, QString> range_texts(const Result& result, std::size_t index);

// "12 scenes", "the first 10,000 scenes", or the error.
QString counts_text(const Result& result);

}  // namespace vorlen::ui::scene_list_run
