/*
 * Judges lines and logs by all that a search asks besides its text. The constructor turns the
 * names asked for into speaker keys once, and later tests compare keys, not spellings. passes()
 * tries channel, time and speaker in turn and stops at the first refusal; speaker_passes() settles
 * the last with the key of the log's own character.
 */
#include "search/hit_filter.h"

#include <algorithm>

namespace vorlen {
namespace {

constexpr std::size_t timestamp_size = 20;

std::vector<std::string> keys_of(const std::vector<std::string>& names) {
  std::vector<std::string> keys;
  keys.reserve(names.size());
  for (const std::string& name : names) keys.push_back(speaker_key(name));
  return keys;
}

bool holds(const std::vector<std::string>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

LineHeader read_line_header(std::string_view raw_line) {
  LineHeader header;
  header.time = read_line_time(raw_line);
  if (!header.time) return header;
  // A tag counts only right at this offset: for "(Trade)" there, close is 26 and substr(21, 5)
  // gives "Trade". The channel is a view into raw_line and must not outlive it.
  if (raw_line.size() > timestamp_size && raw_line[timestamp_size] == '(') {
    const std::size_t close = raw_line.find(')', timestamp_size);
    if (close != std::string_view::npos) {
      header.channel = raw_line.substr(timestamp_size + 1, close - timestamp_size - 1);
    }
  }
  header.speaker = line_speaker(raw_line);
  return header;
}

// The characters asked for stay out of filters_lines_: they choose whole logs through
// wants_log_of(), not lines.
HitFilter::HitFilter(const SearchOptions& options)
    : channels_(options.channel_tags),
      from_(options.from),
      to_(options.to),
      speaker_keys_(keys_of(options.speakers)),
      own_character_(
          std::any_of(options.speakers.begin(), options.speakers.end(),
                      [](const std::string& name) { return names_own_character(name); })),
      character_keys_(keys_of(options.characters)),
      filters_lines_(!options.channel_tags.empty() || options.from || options.to ||
                     !options.speakers.empty()) {}

bool HitFilter::wants_log_of(std::string_view character) const {
  return character_keys_.empty() || holds(character_keys_, speaker_key(character));
}

bool HitFilter::passes(std::string_view dated_line, std::string_view character_key) const {
  if (!filters_lines_) return true;
  if (dated_line.empty()) return false;  // no channel, time or speaker to judge by
  if (!channels_.keeps(dated_line)) return false;
  if (from_ || to_) {
    const std::optional<LogTime> time = read_line_time(dated_line);
    // Both limits are inclusive: a line at exactly from or to passes.
    if (!time || (from_ && *time < *from_) || (to_ && *to_ < *time)) return false;
  }
  return speaker_keys_.empty() || speaker_passes(line_speaker(dated_line), character_key);
}

bool HitFilter::speaker_passes(const LineSpeaker& speaker, std::string_view character_key) const {
  switch (speaker.kind) {
    case SpeakerKind::own:
      // An own line passes when "You" was asked for, or when the log's character was asked for by
      // name; an empty key means that character is unknown and matches nothing.
      return own_character_ || (!character_key.empty() && holds(speaker_keys_, character_key));
    case SpeakerKind::other: {
      const std::string key = speaker_key(speaker.name);
      // The log's own character named as anyone else would be ("Anna smiles." in Anna's log).
      return holds(speaker_keys_, key) ||
             (own_character_ && !character_key.empty() && key == character_key);
    }
    // Once speakers are asked for, a line without one cannot pass.
    case SpeakerKind::none:
      break;
  }
  return false;
}

}  // namespace vorlen
