#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "merge/message_key.h"

namespace vorlen {

// The third-person forms of verbs, as a merge learns them from the pairs of copies
// it matches: "You say: hello" in Anna's log and "Anna says: hello" in Bob's teach
// "say" -> "says"; "Vous dites" and "Anna dit" teach "dites" -> "dit". The first form
// learned for a verb stays; at most max_verbs verbs are kept.
class VerbForms {
 public:
  void learn(std::string_view first_person, std::string_view third_person);
  // The third-person form of a verb, or nothing (empty) when it is not known.
  std::string_view third_person_of(std::string_view verb) const;

 private:
  static constexpr std::size_t max_verbs = 4096;
  std::unordered_map<std::string, std::string> forms_;
};

// Writes a first-person chat line told in the third person: name (as the cleaner
// writes a character's name in place of "You") in place of its speaker's word, and
// its verb's third-person form where verbs knows it; the rest as it was.
void append_third_person(std::string_view line, const ChatWordSpans& words, std::string_view name,
                         const VerbForms& verbs, std::string& out);

}  // namespace vorlen
