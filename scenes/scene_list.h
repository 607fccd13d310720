#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "cleaning/cleaning_options.h"
#include "cleaning/log_files.h"
#include "platform/file_error.h"
#include "scenes/scene_tally.h"

namespace vorlen {

inline constexpr std::int64_t default_scene_gap_minutes = 20;

// What a scene list is made from: the lines that the channel selection keeps, cut
// where the gap between two timestamps is longer than gap_minutes.
struct SceneListOptions {
  ChannelSelection chan_toggle{};
  SystemSelection sys_toggle{};
  std::int64_t gap_minutes = default_scene_gap_minutes;
  // The log's own character, shown for "You", "Vous" and "Du" (those words when empty).
  std::string charname;
  // Every other speaker shown as "Player n", numbered anew in each scene.
  bool anonymise = false;
};

// Receives the scenes of a log one by one, in order, each once it is complete.
class SceneSink {
 public:
  virtual ~SceneSink() = default;
  // False stops the listing after this scene.
  virtual bool scene(const SceneSummary& scene) = 0;
  // Asked now and then between lines: true stops the listing.
  virtual bool cancelled() { return false; }
};

struct SceneListResult {
  std::size_t scenes = 0;  // scenes given to the sink
  bool stopped = false;    // the sink stopped the listing before the log's end
  std::optional<FileError> error;

  bool ok() const { return !error; }
};

// Reads a log once, from the start, holding one line and one scene's summary at a
// time, and gives each scene to the sink. A read failure comes back as the error,
// named after path, with the scenes given so far counted.
SceneListResult list_scenes(ByteSource& source, const std::string& path,
                            const SceneListOptions& options, SceneSink& sink);

// The same for a file.
SceneListResult list_scenes(const std::filesystem::path& path, const SceneListOptions& options,
                            SceneSink& sink);

}  // namespace vorlen
