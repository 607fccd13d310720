/*
 * Checks how a character name is put in lower case, byte for byte in UTF-8, and which names may be
 * used in the output folder.
 */
#include "batch/charname_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlen {
namespace {

using namespace std::string_literals;

TEST(LowerCaseCharname, EveryLetterByTheUnicodeRules) {
  EXPECT_EQ(lower_case_charname("Bob SMITH"), "bob smith");
  EXPECT_EQ(lower_case_charname("\xC3\x89LODIE"), "\xC3\xA9lodie");  // ÉLODIE
  // The literal is split because "D" and "A" would be read as more digits of the hex escape.
  EXPECT_EQ(lower_case_charname("\xC4\xB0"
                                "DA"),
            "i\xCC\x87"
            "da");                                                         // İDA: full mapping
  EXPECT_EQ(lower_case_charname("\xCE\xA3\xCE\xA3"), "\xCF\x83\xCF\x82");  // ΣΣ: final sigma
  EXPECT_EQ(lower_case_charname("B\xFF"
                                "B"),
            "b\xFF"
            "b");  // a byte that is not UTF-8 stays
  EXPECT_EQ(lower_case_charname(""), "");
}

TEST(IsUsableCharname, NothingThatLeadsOutOfTheOutputFolder) {
  for (const std::string name : {"bob", "", "  ", "...", ".bob", "bob.", "a b", "\xC3\xA9"}) {
    EXPECT_TRUE(is_usable_charname(name)) << name;
  }
  // The s suffix keeps the length of "a\0b"; as a C string it would end at "a", a usable name.
  for (const std::string& name : {"."s, ".."s, "a/b"s, "/"s, "a\\b"s, "\\"s, "a\0b"s}) {
    EXPECT_FALSE(is_usable_charname(name)) << name;
  }
}

}  // namespace
}  // namespace vorlen
