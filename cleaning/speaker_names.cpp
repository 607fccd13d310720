#include "cleaning/speaker_names.h"

#include <algorithm>
#include <array>

#include "cleaning/log_text.h"

namespace vorlen {
namespace {

// is_name_byte as a table, for the loop that runs over every byte of the output.
const std::array<bool, 256> name_bytes = [] {
  std::array<bool, 256> table{};
  for (std::size_t c = 0; c < table.size(); ++c) table[c] = is_name_byte(static_cast<char>(c));
  return table;
}();

bool in_name(char c) {
  return name_bytes[static_cast<unsigned char>(c)];
}

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// An ASCII word's first byte in lower case and its length (up to 31).
std::size_t shape_of(std::string_view ascii_word) {
  const auto first = static_cast<unsigned char>(ascii_lower(ascii_word.front()));
  return std::size_t{first} * 32 + std::min<std::size_t>(ascii_word.size(), 31);
}

}  // namespace

std::string anonymous_name(std::size_t n) {
  return "Player " + std::to_string(n);
}

SpeakerNames::SpeakerNames(const NameOptions& options) : anonymise_(options.anonymise) {
  std::fill(may_start_alias_.begin() + 0x80, may_start_alias_.end(), true);
  for (const NameAlias& alias : options.aliases) {
    add_alias(speaker_key(alias.name), alias.alias);
  }
}

void SpeakerNames::add_alias(std::string key, std::string alias) {
  if (key.empty()) return;
  if (const char first = key.front(); static_cast<unsigned char>(first) < 0x80) {
    may_start_alias_[static_cast<unsigned char>(first)] = true;
    if (first >= 'a' && first <= 'z')
      may_start_alias_[static_cast<unsigned char>(first - 'a' + 'A')] = true;
  }
  if (is_ascii(key)) {
    alias_shapes_.set(shape_of(key));
  } else if (static_cast<unsigned char>(key.front()) < 0x80) {
    // Folding may change the length of what follows: every length of that first byte.
    for (std::size_t size = 1; size < 32; ++size) {
      alias_shapes_.set(shape_of(std::string(size, key.front())));
    }
  }
  other_words_.clear();
  aliases_.emplace(std::move(key), std::move(alias));  // the first one given wins
}

SpeakerNames::Speaker SpeakerNames::observe(const LineSpeaker& speaker) {
  const SpeakerIndex::Entry entry = numbers_.find_or_add(speaker);
  if (entry.added) {
    const std::string* alias = alias_of(speaker.name);
    if (!alias && anonymise_ && speaker.kind == SpeakerKind::other) {
      std::string key = speaker_key(speaker.name);
      add_alias(key, anonymous_name(++players_));
      alias = &aliases_.at(key);
    }
    alias_by_number_.push_back(speaker.kind == SpeakerKind::own ? nullptr : alias);
  }
  return {entry.number, alias_by_number_[entry.number]};
}

const std::string* SpeakerNames::alias_of(std::string_view name) const {
  if (aliases_.empty()) return nullptr;
  const auto found = aliases_.find(speaker_key(name));
  return found == aliases_.end() ? nullptr : &found->second;
}

// Most words begin with an ASCII byte that, with their length, no alias has: they
// cost a table look. A word that begins beyond ASCII may fold to anything.
const std::string* SpeakerNames::alias_of_word(std::string_view word) const {
  if (static_cast<unsigned char>(word.front()) >= 0x80) return alias_of_other_word(word);
  if (!alias_shapes_[shape_of(word)]) return nullptr;
  if (!is_ascii(word)) return alias_of_other_word(word);
  folded_.assign(word);
  for (char& c : folded_) c = ascii_lower(c);
  const auto found = aliases_.find(folded_);
  return found == aliases_.end() ? nullptr : &found->second;
}

// Words beyond ASCII are case-folded once each, up to a bound on what is kept.
const std::string* SpeakerNames::alias_of_other_word(std::string_view word) const {
  folded_.assign(word);
  if (const auto known = other_words_.find(folded_); known != other_words_.end()) {
    return known->second;
  }
  if (other_words_.size() >= max_other_words) other_words_.clear();
  const std::string* alias = alias_of(word);
  other_words_.emplace(std::string(word), alias);
  return alias;
}

// Copies the text in one piece up to each word that has an alias. Most words begin
// with an ASCII byte that no alias begins with, passed over at a table look a byte;
// of the others, most have a length that no alias of their first byte has.
void SpeakerNames::append_hiding_names(std::string_view text, std::string& out) const {
  if (aliases_.empty()) {
    out.append(text);
    return;
  }
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* copied = begin;
  const char* word = begin;
  while (true) {
    while (word != end && !may_start_alias_[static_cast<unsigned char>(*word)]) ++word;
    if (word == end) break;
    if (word != begin && in_name(word[-1])) {  // inside a word
      ++word;
      continue;
    }
    const char* word_end = word + 1;
    while (word_end != end && in_name(*word_end)) ++word_end;
    const std::string_view found(word, static_cast<std::size_t>(word_end - word));
    const bool may_have_alias =
        static_cast<unsigned char>(*word) >= 0x80 || alias_shapes_[shape_of(found)];
    if (const std::string* alias = may_have_alias ? alias_of_word(found) : nullptr) {
      out.append(copied, word);
      out.append(*alias);
      copied = word_end;
    }
    word = word_end;
  }
  out.append(copied, end);
}

}  // namespace vorlen
