/*
 * Numbers speakers through two tables: one by a name's exact bytes, asked first, and behind it one
 * by folded key, which gives out the numbers.
 */
#include "cleaning/speaker_index.h"

namespace vorlen {

SpeakerIndex::Entry SpeakerIndex::find_or_add(const LineSpeaker& speaker) {
  bytes_.assign(speaker.name);
  if (const auto found = by_bytes_.find(bytes_); found != by_bytes_.end()) {
    return {found->second, false};
  }
  std::string key =
      speaker.kind == SpeakerKind::own ? std::string(own_speaker_key) : speaker_key(speaker.name);
  // The size is read before the insertion, so the third key gets 2; a key already there keeps its
  // number.
  const auto [row, added] = by_key_.emplace(std::move(key), by_key_.size());
  by_bytes_.emplace(bytes_, row->second);
  return {row->second, added};
}

void SpeakerIndex::clear() {
  by_bytes_.clear();
  by_key_.clear();
}

}  // namespace vorlen
