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
  return found == forms_.end() ? std::string_view() : std::string_view(found->second);
}

void append_third_person(std::string_view line, const ChatLineParts& parts, std::string_view name,
                         const VerbForms& verbs, std::string& out) {
  const auto at = [line](std::string_view part) {
    return static_cast<std::size_t>(part.data() - line.data());
  };
  const std::size_t speaker = at(parts.speaker);
  out += line.substr(0, speaker);
  out += name;
  const std::string_view third = verbs.third_person_of(parts.verb);
  if (third.empty()) {
    out += line.substr(speaker + parts.speaker.size());
    return;
  }
  const std::size_t verb = at(parts.verb);
  out += line.substr(speaker + parts.speaker.size(), verb - speaker - parts.speaker.size());
  out += third;
  out += line.substr(verb + parts.verb.size());
}

}  // namespace vorlen
