#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cleaning/log_time.h"

namespace vorlen {

// What a search looks for and in which lines.
struct SearchOptions {
  // Raw bytes as typed, matched in a line's message whatever the case; a line holding
  // any of them is a hit. An empty pattern matches every line.
  std::vector<std::string> patterns;
  bool whole_words = false;  // a match must not touch a letter, digit or "_" on either side

  // The filters: a line is a hit only when it passes all. A line without a timestamp
  // takes the channel, time and speaker of the dated line before it.
  std::vector<std::string> channel_tags;  // as build_tag_list gives them; empty: any
  std::optional<LogTime> from;            // inclusive; empty: no limit
  std::optional<LogTime> to;
  // Names, any case; "You" lines are the log's own character's, and You, Vous or Du
  // as a name asks for that character.
  std::vector<std::string> speakers;
  std::vector<std::string> characters;  // whose logs: the name in the file's name; empty: all

  std::size_t before = 0;  // context lines shown before and after each hit
  std::size_t after = 0;
  std::uint64_t hits_per_file = 0;  // stop reading a file after so many hits; 0: never
  // Hits are only counted: the sink hears of each file's count and of no line, and the
  // search reads no line number, time or speaker that it would not filter by.
  bool count_only = false;
};

// Throws std::invalid_argument, saying why, for options that cannot find anything
// meaningful: no pattern, or a range that starts after its end.
void check_search_options(const SearchOptions& options);

}  // namespace vorlen
