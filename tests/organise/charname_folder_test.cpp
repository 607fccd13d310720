#include "organise/charname_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlen {
namespace {

using namespace std::string_literals;

TEST(LowerCaseCharname, EveryLetterByTheUnicodeRules) {
  EXPECT_EQ(lower_case_charname("Bob SMITH"), "bob smith");
  EXPECT_EQ(lower_case_charname("\xC3\x89LODIE"), "\xC3\xA9lodie");  // ÉLODIE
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

struct NameCase {
  std::string name;  // lower-cased, as the organiser asks
  bool usable;
};

TEST(IsUsableCharname, OnlyNamesThatWorkOnEverySystem) {
  const NameCase cases[] = {
      // Fine anywhere.
      {"", true},  // no folder level
      {"bob", true},
      {"élise", true},
      {"ярослав", true},
      {"𐐷", true},  // outside the BMP
      {"a b", true},
      {" bob", true},  // only the end matters for blanks and dots
      {".bob", true},
      {"b.o.b", true},
      {"bob\xC2\xA0", true},  // a no-break space is a character like any other
      {"b\xFF"
       "b",
       true},  // a byte that is not UTF-8
      {"con_artist", true},
      {"console", true},
      {"icon", true},
      {"nully", true},
      {"x.con", true},  // a device name counts only before the first dot
      {"com", true},
      {"com0", true},
      {"lpt0", true},
      {"com10", true},
      {"com⁴", true},  // only ¹, ² and ³ stand for a port
      // Characters that Windows does not allow, or that separate folders.
      {"a/b", false},
      {"/", false},
      {"../up", false},
      {"a\\b", false},
      {"c:", false},
      {"a*b", false},
      {"a?b", false},
      {"a\"b", false},
      {"a<b", false},
      {"a>b", false},
      {"a|b", false},
      // Control characters, C0 and C1.
      {"a\0b"s, false},
      {"a\tb", false},
      {"a\nb", false},
      {"\x1F", false},
      {"a\x7F", false},
      {"a\xC2\x85"
       "b",
       false},  // U+0085
      {"\xC2\x9F", false},
      // A dot or a space at the end.
      {"bob.", false},
      {"bob ", false},
      {".", false},
      {"..", false},
      {"...", false},
      {" ", false},
      {"  ", false},
      {"nul.", false},
      // Device names, alone, before a dot, before spaces and a dot, in any case.
      {"con", false},
      {"prn", false},
      {"aux", false},
      {"nul", false},
      {"com1", false},
      {"com9", false},
      {"lpt1", false},
      {"lpt9", false},
      {"com¹", false},
      {"com²", false},
      {"lpt³", false},
      {"con.txt", false},
      {"nul.tar.gz", false},
      {"aux .log", false},
      {"CON", false},
      {"Lpt5.x", false},
  };
  for (const auto& [name, usable] : cases) {
    EXPECT_EQ(is_usable_charname(name), usable) << testing::PrintToString(name);
  }
}

TEST(IsUsableCharname, DeviceNamesWhateverTheirCase) {
  for (const std::string typed : {"CON", "Nul.Log", "COM¹", "lPt7"}) {
    EXPECT_FALSE(is_usable_charname(lower_case_charname(typed))) << typed;
  }
}

}  // namespace
}  // namespace vorlen
