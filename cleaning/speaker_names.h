#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cleaning/speaker.h"
#include "cleaning/speaker_index.h"

namespace vorlen {

// A name and what to write in its place.
struct NameAlias {
  std::string name;
  std::string alias;
};

// Which names an output hides. Names are matched whatever their case (speaker_key).
struct NameOptions {
  // Every speaker but the log's own character becomes "Player 1", "Player 2" ... in
  // the order they first speak.
  bool anonymise = false;
  // Names given their alias by the player; they win over anonymise.
  std::vector<NameAlias> aliases;

  bool hides_names() const { return anonymise || !aliases.empty(); }
};

// The speakers of one output, in the order they first speak: each one's number (the
// own character's "You", "Vous" and "Du" are one speaker) and alias.
//
// Names are whole words: runs of ASCII letters, digits, "_" and "-", and of any
// character beyond ASCII; "Annabel" does not hold the word "Anna". A name is known
// from the line where it first speaks on (an alias the player gave, from the start).
class SpeakerNames {
 public:
  explicit SpeakerNames(const NameOptions& options);

  struct Speaker {
    std::size_t number = 0;              // from 0
    const std::string* alias = nullptr;  // nullptr: the name stays
  };

  // A speaker not seen before gets the next number and, when names are anonymised
  // and it is not the own character, the next "Player n".
  Speaker observe(const LineSpeaker& speaker);

  // The alias of a name, or nullptr when it keeps its name.
  const std::string* alias_of(std::string_view name) const;

  // Appends text to out with every whole word that is a hidden name replaced by its
  // alias.
  void append_hiding_names(std::string_view text, std::string& out) const;

 private:
  // A word of the text, or a name, with its hash and whether it is all ASCII.
  struct Word {
    std::string_view bytes;
    std::size_t hash;
    bool ascii;
  };
  const std::string* alias_of_word(const Word& word) const;
  const char* hide_word(const char* word, const char* end, const char*& copied,
                        std::string& out) const;
  const std::string* folded_alias_of(std::string_view name) const;
  const std::string* alias_of_other_word(const Word& word) const;
  void add_alias(std::string key, std::string alias);

  bool anonymise_;
  SpeakerIndex numbers_;
  std::vector<const std::string*> alias_by_number_;
  std::unordered_map<std::string, std::string> aliases_;  // by speaker_key
  std::size_t players_ = 0;
  // The hashes of the ASCII keys, as bits: a quick and nearly always right no for the
  // ASCII words that no alias has (an ASCII word folds only to its lower case).
  static constexpr std::size_t ascii_key_bits = std::size_t{1} << 14;
  std::bitset<ascii_key_bits> ascii_keys_;
  // The bytes a word with an alias may start with: the keys' first bytes that are
  // ASCII, in either case, and every byte beyond ASCII.
  std::array<bool, 256> may_start_alias_{};
  // The aliases of the words beyond ASCII met lately, by their bytes, one per slot
  // of their hash: a log repeats its words, and case folding is slow. A slot holds
  // for the aliases it was filled under (generation_).
  struct OtherWord {
    std::string bytes;
    const std::string* alias = nullptr;
    std::size_t generation = 0;  // 0: empty
  };
  static constexpr std::size_t other_word_slots = 4096;
  mutable std::vector<OtherWord> other_words_;  // filled on first use
  std::size_t generation_ = 1;
  mutable std::string folded_;  // scratch
};

// The alias anonymising gives the nth other speaker (from 1): "Player n".
std::string anonymous_name(std::size_t n);

// True for the bytes that make up the words of names.
inline bool is_name_byte(char c) {
  return static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z') ||
         (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace vorlen
