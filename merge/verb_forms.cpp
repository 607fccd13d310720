/*
 * Pairs of first- and third-person verbs are stored here and used to retell a chat line with
 * another speaker's name; an unknown verb stays as it was.
 */
#include "merge/verb_forms.h"

namespace vorlen {

void VerbForms::learn(std::string_view first_person, std::string_view third_person) {
  if (first_person.empty() || third_person.empty() || first_person == third_person) return;
  if (forms_.size() >= max_verbs) return;
  forms_.try_emplace(std::string(first_person), third_person);
}

std::string_view VerbForms::third_person_of(std::string_view verb) const {
  if (forms_.empty()) return {};
  const auto found = forms_.find(std::string(verb));
  // The view points into the map's stored string, which rehashing does not move, so later learn()
  // calls leave it valid.
  return found == forms_.end() ? std::string_view() : std::string_view(found->second);
}

void append_third_person(std::string_view line, const ChatWordSpans& words, std::string_view name,
                         const VerbForms& verbs, std::string& out) {
  const std::size_t after_speaker = words.speaker + words.speaker_size;
  out += line.substr(0, words.speaker);
  out += name;
  const std::string_view third = verbs.third_person_of(line.substr(words.verb, words.verb_size));
  if (third.empty()) {
    out += line.substr(after_speaker);
    return;
  }
  // The verb must not start before the speaker's word ends, or this unsigned difference would
  // wrap.
  out += line.substr(after_speaker, words.verb - after_speaker);
  out += third;
  out += line.substr(words.verb + words.verb_size);
}

}  // namespace vorlen
