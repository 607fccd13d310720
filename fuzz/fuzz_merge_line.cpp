// A line as the merge reads it: no crash; the speaker and verb found lie inside the
// line, the speaker before the verb; the message key is built; and the line told in
// the third person, with no verb learned, is the line with the name in place of the
// speaker's word.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "merge/message_key.h"
#include "merge/verb_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const vorlen::ChatLineParts parts = vorlen::read_chat_line(line);
  if (!parts.chat) return 0;
  const vorlen::ChatWordSpans words = vorlen::word_spans(line, parts);
  if (words.speaker + words.speaker_size > line.size()) std::abort();
  if (words.verb + words.verb_size > line.size()) std::abort();
  if (words.verb < words.speaker + words.speaker_size) std::abort();
  vorlen::SpeakerKeys speakers;
  std::string key;
  vorlen::append_message_key(parts, speakers.key_of(parts, "anna"), "", key);
  std::string told;
  vorlen::append_third_person(line, words, "Anna", vorlen::VerbForms(), told);
  const std::string expected = std::string(line.substr(0, words.speaker)) + "Anna" +
                               std::string(line.substr(words.speaker + words.speaker_size));
  if (told != expected) std::abort();
  return 0;
}
