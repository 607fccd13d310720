#include "cleaning/speaker_names.h"

#include <algorithm>

namespace vorlen {
namespace {

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::size_t shape_of(std::string_view ascii_key) {
  const auto first = static_cast<unsigned char>(ascii_key.front());
  return first * 32 + std::min<std::size_t>(ascii_key.size(), 31);
}

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool is_name_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_' || c == '-';
}

SpeakerNames::SpeakerNames(const NameOptions& options) : anonymise_(options.anonymise) {
  for (const NameAlias& alias : options.aliases) {
    add_alias(speaker_key(alias.name), alias.alias);
  }
}

void SpeakerNames::add_alias(std::string key, std::string alias) {
  if (key.empty()) return;
  if (is_ascii(key)) alias_shapes_.set(shape_of(key));
  aliases_.emplace(std::move(key), std::move(alias));  // the first one given wins
}

std::size_t SpeakerNames::observe(const LineSpeaker& speaker) {
  std::string key =
      speaker.kind == SpeakerKind::own ? std::string(own_speaker_key) : speaker_key(speaker.name);
  const auto [found, added] = numbers_.emplace(key, numbers_.size());
  if (added && anonymise_ && speaker.kind == SpeakerKind::other && !aliases_.contains(key)) {
    add_alias(std::move(key), "Player " + std::to_string(++players_));
  }
  return found->second;
}

const std::string* SpeakerNames::alias_of(std::string_view name) const {
  if (aliases_.empty()) return nullptr;
  const auto found = aliases_.find(speaker_key(name));
  return found == aliases_.end() ? nullptr : &found->second;
}

// Most words are plain ASCII that no alias has the shape of: they cost a table look.
const std::string* SpeakerNames::alias_of_word(std::string_view word) const {
  if (!is_ascii(word)) return alias_of(word);
  folded_.assign(word);
  for (char& c : folded_) c = ascii_lower(c);
  if (!alias_shapes_.test(shape_of(folded_))) return nullptr;
  const auto found = aliases_.find(folded_);
  return found == aliases_.end() ? nullptr : &found->second;
}

void SpeakerNames::append_hiding_names(std::string_view text, std::string& out) const {
  if (aliases_.empty()) {
    out.append(text);
    return;
  }
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && !is_name_byte(text[end])) ++end;
    out.append(text.substr(pos, end - pos));
    pos = end;
    while (end < text.size() && is_name_byte(text[end])) ++end;
    if (end == pos) break;
    const std::string_view word = text.substr(pos, end - pos);
    const std::string* alias = alias_of_word(word);
    out.append(alias ? std::string_view(*alias) : word);
    pos = end;
  }
}

}  // namespace vorlen
