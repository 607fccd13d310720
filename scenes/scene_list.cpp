/*
 * Cuts a log into scenes in one pass and hands each to a sink. Lines go through the channel filter
 * first, so dropped lines neither start a scene nor count in its summary. The splitter then
 * decides from each kept line's time whether the tally starts afresh. Exceptions end up in the
 * result's error.
 */
#include "scenes/scene_list.h"

#include <exception>

#include "cleaning/message_filter.h"
#include "platform/path_utf8.h"
#include "scenes/scene_splitter.h"

namespace vorlen {
namespace {

constexpr std::uint64_t cancel_interval = 1 << 10;

// Runs the listing, counting the scenes given; true when the sink stopped it.
bool run_listing(ByteSource& source, const SceneListOptions& options, SceneSink& sink,
                 std::size_t& given) {
  MessageFilter filter(options.chan_toggle, options.sys_toggle);
  SceneSplitter splitter(options.gap_minutes * 60);
  SceneTally tally(options.charname, options.anonymise);
  LineReader reader(source);
  LogLine line;
  std::uint64_t lines_read = 0;
  std::size_t number = 0;
  const auto give = [&] {
    ++given;
    return sink.scene(tally.summary());
  };
  while (reader.next(line)) {
    // Counted before the filter, so the sink is asked every 1024 lines even when none are kept.
    if (++lines_read % cancel_interval == 0 && sink.cancelled()) return true;
    if (!filter.keeps(line.text)) continue;
    const std::optional<LogTime> time = read_line_time(line.text);
    if (splitter.starts_scene(time)) {
      // A scene is complete only when the next one starts; number is 0 until the first has begun.
      if (number > 0 && !give()) return true;
      tally.begin(++number);
    }
    tally.add(line.text, time);
  }
  // No later line completes the last scene. The sink's answer is ignored, as the log has already
  // ended.
  if (number > 0) give();
  return false;
}

}  // namespace

SceneListResult list_scenes(ByteSource& source, const std::string& path,
                            const SceneListOptions& options, SceneSink& sink) {
  SceneListResult result;
  try {
    // The count is passed by reference, so it survives an exception.
    result.stopped = run_listing(source, options, sink, result.scenes);
  } catch (const FileError& error) {
    result.error = error;
  } catch (const std::exception& error) {
    result.error = FileError(path, error.what());
  }
  return result;
}

SceneListResult list_scenes(const std::filesystem::path& path, const SceneListOptions& options,
                            SceneSink& sink) {
  try {
    platform::FileHandle file = platform::open_input(path);
    FileSource source(file);
    return list_scenes(source, platform::path_to_utf8(path), options, sink);
  } catch (const FileError& error) {
    SceneListResult result;
    result.error = error;
    return result;
  }
}

}  // namespace vorlen
