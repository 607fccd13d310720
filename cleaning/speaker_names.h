#pragma once

#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cleaning/speaker.h"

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

  // The speaker's number, from 0; a speaker not seen before gets the next number and,
  // when names are anonymised and it is not the own character, the next "Player n".
  std::size_t observe(const LineSpeaker& speaker);

  // The alias of a name, or nullptr when it keeps its name.
  const std::string* alias_of(std::string_view name) const;

  // Appends text to out with every whole word that is a hidden name replaced by its
  // alias.
  void append_hiding_names(std::string_view text, std::string& out) const;

 private:
  const std::string* alias_of_word(std::string_view word) const;
  void add_alias(std::string key, std::string alias);

  bool anonymise_;
  std::unordered_map<std::string, std::size_t> numbers_;  // by speaker_key
  std::unordered_map<std::string, std::string> aliases_;  // by speaker_key
  std::size_t players_ = 0;
  // Which (first byte, length) pairs of ASCII keys have an alias: a quick no for
  // most words.
  std::bitset<128 * 32> alias_shapes_;
  mutable std::string folded_;  // scratch
};

// The key under which the own character is counted, whatever word it uses ("You",
// "Vous", "Du"); no name folds to it.
inline constexpr std::string_view own_speaker_key = "\x01own";

// True for the bytes that make up the words of names.
bool is_name_byte(char c);

}  // namespace vorlen
