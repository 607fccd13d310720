#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "cleaning/log_time.h"

namespace vorlen {
struct SearchLine;
}

namespace vorlen::ui {

// The log a hit was found in, shared by all its hits.
struct HitFile {
  std::string path;  // as the search met it (the core's text of the path)
  QString shown;     // as an entry shows it
  QString character;
};

// A stretch of a hit's message, in UTF-16 units of the message.
struct HitMark {
  int begin = 0;
  int end = 0;

  friend bool operator==(const HitMark&, const HitMark&) = default;
};

// A line the search found, as the hit table shows it.
struct SearchHit {
  std::shared_ptr<const HitFile> file;
  std::uint64_t line = 0;         // 1 for the first line of the file
  std::uint64_t byte_offset = 0;  // where the line begins in the file
  std::optional<vorlen::LogTime> time;
  QString speaker;  // the own character's name for "You", "Vous" and "Du"; empty for none
  // What the player reads of the line: its message without colour tags; the part
  // around the first match when the line is very long, with "…" where it was cut.
  QString message;
  QList<HitMark> marks;  // where the matches stand in message, in order
};

// Messages longer than this many bytes are shown as a part of this size.
inline constexpr std::size_t max_message_bytes = 400;

// The hit of a search line (line.hit holds), found in file.
SearchHit make_search_hit(const vorlen::SearchLine& line, std::shared_ptr<const HitFile> file);

// The message as rich text, its matches in bold.
QString marked_message_html(const SearchHit& hit);

}  // namespace vorlen::ui
