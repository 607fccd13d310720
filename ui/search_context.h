#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorlen::ui {

// The lines around a hit in its log, without colour tags, as the preview shows them.
struct HitContext {
  std::vector<std::string> lines;
  std::size_t hit = 0;  // the hit's line in lines
};

// Reads up to around lines before and after the line that begins at byte_offset in
// the log at path (the core's text of a path), from at most a few dozen kilobytes
// on either side, whatever the size of the log: a line longer than that is cut.
// Throws FileError when the log cannot be read.
HitContext read_hit_context(const std::string& path, std::uint64_t byte_offset, std::size_t around);

// The lines as rich text, the hit's line marked, with the anchor hit_anchor before it.
QString hit_context_html(const HitContext& context);
inline const QString hit_anchor = QStringLiteral("hit");

}  // namespace vorlen::ui
