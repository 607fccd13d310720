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

// A word's hash, the same for the ASCII letters of either case: one step a byte.
constexpr std::size_t word_hash_seed = 0x9E3779B97F4A7C15U;
std::size_t word_hash_step(std::size_t hash, char c) {
  return (hash ^ static_cast<unsigned char>(ascii_lower(c))) * 0x100000001B3U;
}

std::size_t word_hash(std::string_view word) {
  std::size_t hash = word_hash_seed;
  for (const char c : word) hash = word_hash_step(hash, c);
  return hash;
}

// Where a hash falls among count bits or slots (a power of two).
std::size_t bucket_of(std::size_t hash, std::size_t count) {
  return (hash ^ (hash >> 29)) & (count - 1);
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
  if (is_ascii(key)) ascii_keys_.set(bucket_of(word_hash(key), ascii_key_bits));
  ++generation_;  // the words beyond ASCII met so far may fold to the new key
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
  if (aliases_.empty() || name.empty()) return nullptr;
  return alias_of_word({name, word_hash(name), is_ascii(name)});
}

const std::string* SpeakerNames::folded_alias_of(std::string_view name) const {
  const auto found = aliases_.find(speaker_key(name));
  return found == aliases_.end() ? nullptr : &found->second;
}

// An ASCII word folds to its lower case; the bits of the ASCII keys turn away most
// words that have no alias.
const std::string* SpeakerNames::alias_of_word(const Word& word) const {
  if (!word.ascii) return alias_of_other_word(word);
  if (!ascii_keys_[bucket_of(word.hash, ascii_key_bits)]) return nullptr;
  folded_.assign(word.bytes);
  for (char& c : folded_) c = ascii_lower(c);
  const auto found = aliases_.find(folded_);
  return found == aliases_.end() ? nullptr : &found->second;
}

// Words beyond ASCII are case-folded once each while they stay in their slot.
const std::string* SpeakerNames::alias_of_other_word(const Word& word) const {
  if (other_words_.empty()) other_words_.resize(other_word_slots);
  OtherWord& slot = other_words_[bucket_of(word.hash, other_word_slots)];
  if (slot.generation == generation_ && slot.bytes == word.bytes) return slot.alias;
  slot.bytes.assign(word.bytes);
  slot.alias = folded_alias_of(word.bytes);
  slot.generation = generation_;
  return slot.alias;
}

// Hides the word at word if it has an alias; returns its end.
const char* SpeakerNames::hide_word(const char* word, const char* end, const char*& copied,
                                    std::string& out) const {
  const char* word_end = word;
  std::size_t hash = word_hash_seed;
  unsigned char high_bits = 0;
  do {
    high_bits |= static_cast<unsigned char>(*word_end);
    hash = word_hash_step(hash, *word_end);
    ++word_end;
  } while (word_end != end && in_name(*word_end));
  const Word found{{word, static_cast<std::size_t>(word_end - word)}, hash, high_bits < 0x80};
  if (const std::string* alias = alias_of_word(found)) {
    out.append(copied, word);
    out.append(*alias);
    copied = word_end;
  }
  return word_end;
}

// Copies the text in one piece up to each word that has an alias. Most words begin
// with an ASCII byte that no alias begins with, passed over at a table look a byte;
// the others are hashed as they are read, which turns away most of them.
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
    word = hide_word(word, end, copied, out);
  }
  out.append(copied, end);
}

}  // namespace vorlen
