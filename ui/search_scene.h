#pragma once

#include <QString>
#include <variant>

#include "cleaning/cleaning_options.h"
#include "search_hit.h"

namespace vorlen::ui {

// A scene's limits as the From and To entries take them; empty for no limit.
struct SceneLimits {
  QString from;
  QString to;
};

// The scene around a hit in its log: the lines of the channels and categories that the
// selection keeps, before and after the hit up to a pause of 20 minutes without a
// line. Or why there is none: the hit has no time, the log cannot be read, no kept
// line stands near the hit. Reads the log up to the scene's end.
std::variant<SceneLimits, QString> scene_around(const SearchHit& hit,
                                                const vorlen::CleaningOptions& selection);

}  // namespace vorlen::ui
