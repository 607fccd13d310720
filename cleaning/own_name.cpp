/*
 * Folds the character's name once into a key, then compares each asked name's key with it, going
 * through a length test and a table of earlier answers first.
 */
#include "cleaning/own_name.h"

#include "cleaning/log_text.h"

namespace vorlen {

OwnName::OwnName(std::string_view charname)
    : key_(charname.empty() ? std::string() : speaker_key(charname)) {}

bool OwnName::matches(std::string_view name) const {
  if (key_.empty()) return false;
  if (is_ascii(name) && name.size() != key_.size()) return false;  // folding keeps ASCII's length
  bytes_.assign(name);
  if (const auto known = known_.find(bytes_); known != known_.end()) return known->second;
  // A full table is emptied whole: that costs only repeated folding, since key_ can give each
  // answer again.
  if (known_.size() >= max_known) known_.clear();
  const bool own = speaker_key(name) == key_;
  known_.emplace(bytes_, own);
  return own;
}

LineSpeaker OwnName::known_as(LineSpeaker speaker) const {
  if (speaker.kind == SpeakerKind::other && matches(speaker.name)) speaker.kind = SpeakerKind::own;
  return speaker;
}

}  // namespace vorlen
