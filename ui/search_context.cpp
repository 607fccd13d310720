#include "search_context.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core_text.h"
#include "platform/files.h"
#include "platform/path_utf8.h"
#include "search/line_bytes.h"

namespace vorlen::ui {

namespace {

constexpr std::size_t reach = std::size_t{64} * 1024;  // bytes read on either side of the hit

std::string bytes_at(vorlen::platform::FileHandle& file, std::uint64_t offset, std::size_t size) {
  std::string bytes(size, '\0');
  bytes.resize(file.read_at(offset, bytes.data(), size));
  return bytes;
}

std::string shown(std::string_view line) {
  std::string text;
  vorlen::append_without_color_tags(line, text);
  return text;
}

// The whole lines of bytes, from the line that begins at first; a last line that the
// bytes cut is left out unless keep_cut.
std::vector<std::string> lines_of(std::string_view bytes, std::size_t first, bool keep_cut) {
  std::vector<std::string> lines;
  for (std::size_t at = first; at < bytes.size();) {
    const vorlen::LineBounds line = vorlen::line_at(bytes.data(), at, bytes.size());
    const bool cut = line.next == line.end;  // no line end within the bytes
    if (!cut || keep_cut) lines.push_back(shown(bytes.substr(line.begin, line.end - line.begin)));
    at = line.next;
  }
  return lines;
}

}  // namespace

HitContext read_hit_context(const std::string& path, std::uint64_t byte_offset,
                            std::size_t around) {
  vorlen::platform::FileHandle file =
      vorlen::platform::open_input(vorlen::platform::path_from_utf8(path));
  const std::uint64_t start = byte_offset > reach ? byte_offset - reach : 0;
  const std::string before = bytes_at(file, start, static_cast<std::size_t>(byte_offset - start));
  // Read from a point inside a line, the first line is a part of one: it goes.
  std::size_t first = 0;
  if (start > 0) first = vorlen::line_at(before.data(), 0, before.size()).next;
  std::vector<std::string> lines = lines_of(before, std::min(first, before.size()), true);
  if (lines.size() > around)
    lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(around));

  HitContext context;
  context.hit = lines.size();
  const std::string after = bytes_at(file, byte_offset, reach);
  std::vector<std::string> rest = lines_of(after, 0, after.size() < reach);
  if (rest.empty()) rest.push_back(shown(after));  // the hit's line, cut
  rest.resize(std::min(rest.size(), around + 1));
  lines.insert(lines.end(), rest.begin(), rest.end());
  context.lines = std::move(lines);
  return context;
}

QString hit_context_html(const HitContext& context) {
  QString html;
  for (std::size_t i = 0; i < context.lines.size(); ++i) {
    const QString line = text_from_utf8(context.lines[i]).toHtmlEscaped();
    if (i == context.hit) {
      html += QStringLiteral(
                  "<div style=\"white-space:pre-wrap; background-color:#fff2a8; "
                  "font-weight:bold\"><a name=\"%1\"></a>%2</div>")
                  .arg(hit_anchor, line);
    } else {
      html += QStringLiteral("<div style=\"white-space:pre-wrap\">%1</div>").arg(line);
    }
  }
  return html;
}

}  // namespace vorlen::ui
