#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cleaning/line_filter.h"
#include "cleaning/log_time.h"
#include "cleaning/speaker.h"
#include "search/search_options.h"

namespace vorlen {

// What the head of a dated line tells: when, in which channel, who.
struct LineHeader {
  std::optional<LogTime> time;
  std::string_view channel;  // the tag's text between its parentheses
  LineSpeaker speaker;
};

// The header of a line with a timestamp; an empty header for any other.
LineHeader read_line_header(std::string_view raw_line);

// The filters of a search other than its text: channels, time, speakers, characters.
class HitFilter {
 public:
  explicit HitFilter(const SearchOptions& options);

  // Whether the log of a character is searched at all (the name from its file name,
  // as written there).
  bool wants_log_of(std::string_view character) const;

  // Whether a line passes, judged by its own header or, for a line without a
  // timestamp, by the dated line before it (dated_line; empty when there is none).
  // character_key is speaker_key() of the log's own character.
  bool passes(std::string_view dated_line, std::string_view character_key) const;

  // Without filters every line passes, dated or not.
  bool filters_lines() const { return filters_lines_; }

 private:
  bool speaker_passes(const LineSpeaker& speaker, std::string_view character_key) const;

  LineFilter channels_;
  std::optional<LogTime> from_;
  std::optional<LogTime> to_;
  std::vector<std::string> speaker_keys_;
  bool own_character_;  // a speaker given as You, Vous or Du: the log's own character
  std::vector<std::string> character_keys_;
  bool filters_lines_;
};

}  // namespace vorlen
