/*
 * Finds the scene around one hit and gives its limits as text, or a sentence that says why there
 * is none. The hit's time is checked first because the finder is asked about that one instant,
 * passed as both start and end.
 */
#include "search_scene.h"

#include "cleaning/log_time.h"
#include "core_text.h"
#include "platform/path_utf8.h"
#include "scenes/scene_finder.h"

namespace vorlen::ui {

namespace {

// No time becomes an empty string, which the entries read as no limit.
QString limit_text(const std::optional<vorlen::LogTime>& time) {
  return time ? text_from_utf8(vorlen::format_log_time(*time)) : QString();
}

}  // namespace

std::variant<SceneLimits, QString> scene_around(const SearchHit& hit,
                                                const vorlen::CleaningOptions& selection) {
  if (!hit.time) return QStringLiteral("The line has no time, and no line with a time before it.");
  const vorlen::SceneListOptions list{selection.chan_toggle, selection.sys_toggle,
                                      vorlen::default_scene_gap_minutes, ""};
  const vorlen::SceneSearch search =
      vorlen::find_scene(vorlen::platform::path_from_utf8(hit.file->path), list,
                         vorlen::SceneAt{*hit.time, *hit.time});
  // Told before the empty result, so that a log that cannot be read is not reported as having no
  // scene.
  if (search.listing.error) return file_and_reason(*search.listing.error);
  if (!search.found) {
    return QStringLiteral("No line of the channels selected stands near %1 in %2.")
        .arg(limit_text(hit.time), hit.file->shown);
  }
  const vorlen::SceneOptions range = vorlen::scene_range(*search.found);
  return SceneLimits{limit_text(range.from), limit_text(range.to)};
}

}  // namespace vorlen::ui
