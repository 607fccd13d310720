// First-person lines told in the third person, with the verbs a merge has learned.
#include "merge/verb_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlen {
namespace {

const std::string said_at = "2023/01/15 20:00:00 ";

TEST(ThirdPerson, PutsTheNameAndTheLearnedVerbInPlaceOfTheFirstPerson) {
  VerbForms verbs;
  verbs.learn("say", "says");
  verbs.learn("dites", "dit");
  verbs.learn("sagst", "sagt");
  verbs.learn("wave", "waves");
  verbs.learn("say", "shouts");  // the first form learned stays
  struct Case {
    std::string line;
    std::string told;
  };
  const std::vector<Case> cases = {
      {said_at + "(SAY) * You say: hello", said_at + "(SAY) * Anna says: hello"},
      {said_at + "(SAY) * Vous dites : bonjour", said_at + "(SAY) * Anna dit : bonjour"},
      {said_at + "(SAY) * Du sagst: hallo", said_at + "(SAY) * Anna sagt: hallo"},
      {said_at + "(SAY/EMT) * You wave.", said_at + "(SAY/EMT) * Anna waves."},
      {said_at + "(SAY) * @{FF0A}[2] You say: hi", said_at + "(SAY) * @{FF0A}[2] Anna says: hi"},
      // A verb not learned stays as it is, as --replace-charname writes it.
      {said_at + "(SAY/EMT) * You smile.", said_at + "(SAY/EMT) * Anna smile."},
      {said_at + "(TELL) * You tell Bob: hi", said_at + "(TELL) * Anna tell Bob: hi"},
  };
  for (const Case& c : cases) {
    std::string out;
    append_third_person(c.line, word_spans(c.line, read_chat_line(c.line)), "Anna", verbs, out);
    EXPECT_EQ(out, c.told) << c.line;
  }
}

TEST(ThirdPerson, LearnsNothingFromAVerbThatDoesNotChange) {
  VerbForms verbs;
  verbs.learn("", "says");
  verbs.learn("nod", "nod");
  EXPECT_EQ(verbs.third_person_of(""), "");
  EXPECT_EQ(verbs.third_person_of("nod"), "");
}

}  // namespace
}  // namespace vorlen
