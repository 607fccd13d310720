#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cleaning/speaker.h"

namespace vorlen {

// Tells whether a speaker's name is the log's own character's, whatever its case
// (speaker_key). A log repeats its speakers: each spelling is folded once, and up to
// max_known spellings are kept.
class OwnName {
 public:
  // charname empty: no name is the own character's.
  explicit OwnName(std::string_view charname);

  bool matches(std::string_view name) const;
  // The speaker as a line gives it (line_speaker), the own character also where the
  // line names it ("Anna says" in Anna's log), so that it is never taken for another.
  LineSpeaker known_as(LineSpeaker speaker) const;

 private:
  static constexpr std::size_t max_known = 4096;
  std::string key_;  // speaker_key of the character's name; empty: not known
  mutable std::unordered_map<std::string, bool> known_;  // by the bytes of the name
  mutable std::string bytes_;  // scratch, so that a lookup allocates nothing
};

}  // namespace vorlen
