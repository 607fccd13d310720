#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cleaning/speaker.h"

namespace vorlen {

// The key under which the own character is counted, whatever word it uses ("You",
// "Vous", "Du"); no name folds to it.
inline constexpr std::string_view own_speaker_key = "\x01own";

// Numbers the speakers met, from 0 in the order first met: names that differ only
// in case are one speaker (speaker_key), and so are "You", "Vous" and "Du". Looked up
// first by the bytes the line writes the name in, which a log repeats, so that the
// case folding runs once per spelling, not once per line.
class SpeakerIndex {
 public:
  struct Entry {
    std::size_t number = 0;
    bool added = false;  // met for the first time
  };

  // The speaker's number (kind own or other).
  Entry find_or_add(const LineSpeaker& speaker);
  std::size_t size() const { return by_key_.size(); }
  void clear();

 private:
  std::unordered_map<std::string, std::size_t> by_bytes_;
  std::unordered_map<std::string, std::size_t> by_key_;
  std::string bytes_;  // scratch, so that a lookup allocates nothing
};

}  // namespace vorlen
