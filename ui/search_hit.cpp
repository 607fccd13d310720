/*
 * Turns a search line into the hit the table shows, and a hit into rich text. The search gives
 * matches as byte positions in the UTF-8 line, while marks count UTF-16 units of the shown
 * message. make_search_hit therefore picks the bytes to show, then converts them piece by piece
 * and notes each mark as the message grows.
 */
#include "search_hit.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core_text.h"
#include "search/search_sink.h"

namespace vorlen::ui {

namespace {

constexpr std::string_view message_marker = " * ";
QString cut_mark() {
  return QStringLiteral("\u2026");
}

// Bytes after the first of a UTF-8 character have the top bits 10. In "é", stored as C3 A9, A9 &
// C0 is 80 and continues, while C3 & C0 is C0 and starts the character.
bool continues_a_character(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Moves a position back to the start of the UTF-8 character it stands in.
std::size_t character_start(std::string_view text, std::size_t at, std::size_t floor) {
  while (at > floor && at < text.size() && continues_a_character(text[at])) --at;
  return at;
}

// The bytes of the message shown: all of it, or a part around the first match.
std::pair<std::size_t, std::size_t> shown_part(std::string_view text, std::size_t begin,
                                               const vorlen::SearchLine& line) {
  if (text.size() - begin <= max_message_bytes) return {begin, text.size()};
  std::size_t start = begin;
  // A quarter of the limit is kept before a match that lies further in. With the message at byte
  // 25 and the match at 325, 325 > 125, so the part starts at 225 and ends by 625. A nearer match
  // leaves the start at the message's beginning.
  if (!line.matches.empty() && line.matches.front().begin > begin + max_message_bytes / 4) {
    start = character_start(text, line.matches.front().begin - max_message_bytes / 4, begin);
  }
  const std::size_t end =
      character_start(text, std::min(text.size(), start + max_message_bytes), start);
  return {start, end};
}

QString speaker_of(const vorlen::SearchLine& line, const HitFile& file) {
  if (line.speaker.kind == vorlen::SpeakerKind::own && !file.character.isEmpty()) {
    return file.character;
  }
  return text_from_utf8(line.speaker.name);
}

}  // namespace

SearchHit make_search_hit(const vorlen::SearchLine& line, std::shared_ptr<const HitFile> file) {
  SearchHit hit;
  hit.line = line.number;
  hit.byte_offset = line.byte_offset;
  hit.time = line.time;
  hit.speaker = speaker_of(line, *file);
  // Moved only after speaker_of has read the file through the pointer.
  hit.file = std::move(file);

  const std::string_view text = line.text;
  // The first marker ends the line's head: in "10:00 * Hi" it stands at 5 and the message begins
  // at 8. Without one, the whole line is the message.
  const std::size_t marker_at = text.find(message_marker);
  const std::size_t message_begin =
      marker_at == std::string_view::npos ? 0 : marker_at + message_marker.size();
  const auto [start, end] = shown_part(text, message_begin, line);
  // Added before any mark is measured, so the mark positions include it.
  if (start > message_begin) hit.message = cut_mark();
  std::size_t at = start;
  for (const vorlen::TextSpan& span : line.matches) {
    const std::size_t from = std::max(span.begin, at);
    const std::size_t to = std::min(span.end, end);
    // Clipping leaves nothing of a match that lies outside the shown part or inside one already
    // marked. Skipping it keeps the marks in order and free of overlap.
    if (from >= to) continue;
    hit.message += text_from_utf8(text.substr(at, from - at));
    const auto mark_begin = static_cast<int>(hit.message.size());
    hit.message += text_from_utf8(text.substr(from, to - from));
    hit.marks.append({mark_begin, static_cast<int>(hit.message.size())});
    at = to;
  }
  hit.message += text_from_utf8(text.substr(at, end - at));
  if (end < text.size()) hit.message += cut_mark();
  return hit;
}

// Each piece is escaped by itself, so markup in the log shows as text and only the bold tags added
// here take effect. This needs marks in order and without overlap.
QString marked_message_html(const SearchHit& hit) {
  QString html;
  int at = 0;
  for (const HitMark& mark : hit.marks) {
    html += hit.message.mid(at, mark.begin - at).toHtmlEscaped();
    html += QStringLiteral("<b>") +
            hit.message.mid(mark.begin, mark.end - mark.begin).toHtmlEscaped() +
            QStringLiteral("</b>");
    at = mark.end;
  }
  html += hit.message.mid(at).toHtmlEscaped();
  return html;
}

}  // namespace vorlen::ui
