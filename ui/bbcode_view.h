#pragma once

#include <QString>

namespace vorlen::ui {

// The BBCode that the cleaner writes as rich text for Qt's text views, as a forum
// shows the post: [color=#RRGGBB], [b] and [i] become spans, every other text is
// written as it stands (a "[" of the log, which the cleaner follows with an invisible
// ZERO WIDTH SPACE, is no tag), and each line stays a line. A tag without its end is
// closed at the end of its line.
QString bbcode_to_html(const QString& bbcode);

}  // namespace vorlen::ui
