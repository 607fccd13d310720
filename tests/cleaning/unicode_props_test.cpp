/*
 * Holds the white-space, control and decimal-digit lookups against ICU as the reference. The
 * sweeping tests hand disagreements() a predicate that is true where both sides agree, and expect
 * an empty string back. Short fixed lists pin chosen characters without asking ICU, and the last
 * test feeds values above U+10FFFF.
 */
#include "cleaning/unicode_props.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include <string>

#include "icu_reference.h"

namespace vorlen {
namespace {

TEST(UnicodeProps, TablesAreFromTheUnicodeVersionOfIcu) {
  UVersionInfo icu;
  u_getUnicodeVersion(icu);
  char icu_text[U_MAX_VERSION_STRING_LENGTH];
  u_versionToString(icu, icu_text);
  // Equal versions let every code point be compared, not only those both assign.
  EXPECT_TRUE(same_unicode_version_as_icu()) << unicode_version() << " against ICU's " << icu_text;
}

TEST(UnicodeProps, WhiteSpaceIsTheUnicodeSet) {
  // U+001C to U+001F are in the list, as u_isspace has them, so a table built from the White_Space
  // property alone would fail here.
  for (char32_t c :
       {0x09, 0x0A,   0x0B,   0x0C,   0x0D,   0x1C,   0x1D,   0x1E,   0x1F,   0x20,  0x85,
        0xA0, 0x1680, 0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000}) {
    EXPECT_TRUE(is_white_space(c)) << std::hex << static_cast<unsigned>(c);
  }
  // Near misses: U+200B and U+FEFF have no width but are not white space, and 0xDC20 is a lone
  // surrogate whose low eight bits equal the space.
  for (char32_t c : {0x00, 0x08, 0x0E, 0x1B, 0x21, 0x200B, 0xFEFF, 0xDC20}) {
    EXPECT_FALSE(is_white_space(c)) << std::hex << static_cast<unsigned>(c);
  }
  // The cleaner takes every ASCII character above the space for visible at one look.
  for (char32_t c = 0x21; c < 0x80; ++c) {
    EXPECT_FALSE(is_white_space(c)) << std::hex << static_cast<unsigned>(c);
  }
}

TEST(UnicodeProps, WhiteSpaceAsIcuOnEveryCodePoint) {
  EXPECT_EQ(disagreements([](char32_t c) {
              return is_white_space(c) == (u_isspace(static_cast<UChar32>(c)) != 0);
            }),
            "");
}

TEST(UnicodeProps, ControlsAsIcuOnEveryCodePoint) {
  EXPECT_EQ(disagreements([](char32_t c) {
              return is_control(c) == (u_charType(static_cast<UChar32>(c)) == U_CONTROL_CHAR);
            }),
            "");
}

TEST(UnicodeProps, DecimalDigitsAsIcuOnEveryCodePoint) {
  EXPECT_EQ(disagreements([](char32_t c) {
              const auto icu_c = static_cast<UChar32>(c);
              // The category is asked first, so a character outside it must give -1 whatever other
              // numeric meaning it has.
              const int icu =
                  u_charType(icu_c) == U_DECIMAL_DIGIT_NUMBER ? u_charDigitValue(icu_c) : -1;
              return decimal_digit_value(c) == icu;
            }),
            "");
  EXPECT_EQ(decimal_digit_value(U'7'), 7);
  EXPECT_EQ(decimal_digit_value(U'\u0663'), 3);      // ARABIC-INDIC DIGIT THREE
  EXPECT_EQ(decimal_digit_value(U'\U0001D7D9'), 1);  // MATHEMATICAL DOUBLE-STRUCK DIGIT ONE
  EXPECT_EQ(decimal_digit_value(U'\u00B2'), -1);     // a superscript is not a decimal digit
  EXPECT_EQ(decimal_digit_value(U'a'), -1);
}

TEST(UnicodeProps, BeyondTheLastCodePointNothing) {
  // One past the last code point, the largest positive signed 32-bit value, and a value that
  // becomes -1 when converted to a signed one.
  for (const char32_t c : {char32_t{0x110000}, char32_t{0x7FFFFFFF}, char32_t{0xFFFFFFFF}}) {
    EXPECT_FALSE(is_white_space(c));
    EXPECT_FALSE(is_control(c));
    EXPECT_EQ(decimal_digit_value(c), -1);
  }
}

}  // namespace
}  // namespace vorlen
