/*
 * Runs capitalise_charname() over pairs of a name and its expected form.
 */
#include "cleaning/charname_case.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace vorlen {
namespace {

// Only a space starts a new piece: after a tab, a hyphen or a leading apostrophe the letter stays
// small. One letter may become two, as ß gives Ss.
TEST(CapitaliseCharname, EachPieceTitleCasedTheRestLowered) {
  const std::pair<std::string, std::string> cases[] = {
      {"bob smith", "Bob Smith"},
      {"BOB", "Bob"},
      {"", ""},
      {" bob ", " Bob "},
      {"bob  smith", "Bob  Smith"},
      {"ßen", "Ssen"},
      {"ǆemal", "ǅemal"},
      {"ΟΔΟΣ ΣΑΣ", "Οδος Σας"},
      {"élodie", "Élodie"},
      {"'bob", "'bob"},
      {"bob\tsmith", "Bob\tsmith"},
      {"Select input file to auto-fill", "Select Input File To Auto-fill"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(capitalise_charname(name), expected) << name;
}

}  // namespace
}  // namespace vorlen
