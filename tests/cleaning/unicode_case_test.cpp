#include "cleaning/unicode_case.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/stringoptions.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "cleaning/log_text.h"
#include "cleaning/unicode_tables.h"
#include "icu_reference.h"

namespace vorlen {
namespace {

// ICU, the reference, on UTF-32 text; lone surrogates pass as single code units.
icu::UnicodeString to_icu(std::u32string_view text) {
  icu::UnicodeString result;
  for (const char32_t c : text) result.append(static_cast<UChar32>(c));
  return result;
}

std::u32string from_icu(const icu::UnicodeString& text) {
  std::u32string result;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    result.push_back(static_cast<char32_t>(text.char32At(i)));
  }
  return result;
}

std::u32string icu_lower(std::u32string_view text) {
  return from_icu(to_icu(text).toLower(icu::Locale::getRoot()));
}

// The whole text as one word whose very first character is title-cased.
std::u32string icu_title_word(std::u32string_view text) {
  return from_icu(to_icu(text).toTitle(nullptr, icu::Locale::getRoot(),
                                       U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_BREAK_ADJUSTMENT));
}

std::u32string icu_fold(std::u32string_view text) {
  const icu::UnicodeString source = to_icu(text);
  std::array<UChar, 64> folded{};
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length = u_strFoldCase(folded.data(), folded.size(), source.getBuffer(),
                                       source.length(), U_FOLD_CASE_DEFAULT, &error);
  EXPECT_TRUE(U_SUCCESS(error));
  return from_icu(icu::UnicodeString(folded.data(), length));
}

using Mapping = std::function<std::u32string(std::u32string_view)>;

// "" when ours and ICU's mapping agree on the text that make_text makes from each
// code point, else where they do not.
std::string differences(const Mapping& ours, const Mapping& icu,
                        const std::function<std::u32string(char32_t)>& make_text) {
  return disagreements([&](char32_t c) {
    const std::u32string text = make_text(c);
    return ours(text) == icu(text);
  });
}

std::u32string alone(char32_t c) {
  return std::u32string(1, c);
}

const Mapping ours_lower = [](std::u32string_view t) { return to_lower(t); };
const Mapping ours_title = [](std::u32string_view t) { return to_title_word(t); };
const Mapping ours_fold = [](std::u32string_view t) { return fold_case(t); };

TEST(UnicodeCase, FullMappingsOfEveryCodePointAsIcu) {
  EXPECT_EQ(differences(ours_lower, icu_lower, alone), "");
  EXPECT_EQ(differences(ours_title, icu_title_word, alone), "");
  EXPECT_EQ(differences(ours_fold, icu_fold, alone), "");
}

// The list of what folding changes, which searches go through instead of every code point.
TEST(UnicodeCase, CodePointsChangedByFoldingAreThoseIcuChanges) {
  const std::span<const char32_t> changed = unicode_tables::changed_by_folding();
  EXPECT_TRUE(std::is_sorted(changed.begin(), changed.end()));
  EXPECT_EQ(disagreements([&](char32_t c) {
              const bool listed = std::binary_search(changed.begin(), changed.end(), c);
              return listed == (icu_fold(alone(c)) != alone(c));
            }),
            "");
}

// Whether a capital sigma ends a word depends on whether the characters around it are
// cased, case-ignorable or neither: each code point is tried after the sigma, between
// it and a letter, and before it.
TEST(UnicodeCase, FinalSigmaNextToEveryCodePointAsIcu) {
  EXPECT_EQ(differences(ours_lower, icu_lower, [](char32_t c) { return U"A\u03A3" + alone(c); }),
            "");
  EXPECT_EQ(
      differences(ours_lower, icu_lower, [](char32_t c) { return U"A\u03A3" + alone(c) + U"A"; }),
      "");
  EXPECT_EQ(differences(ours_lower, icu_lower, [](char32_t c) { return alone(c) + U"\u03A3"; }),
            "");
  EXPECT_EQ(
      differences(ours_title, icu_title_word, [](char32_t c) { return alone(c) + U"\u03A3"; }), "");
}

// Every text of up to four characters from a small set that exercises the contexts:
// sigmas, a letter, ignorable marks that are cased or not, a space, a character
// with a mapping of two, an escaped byte.
TEST(UnicodeCase, ShortTextsAsIcu) {
  const std::u32string alphabet = {0x03A3, 0x03C3, 'A',    '\'',   0x02B0,
                                   0x0345, ' ',    0x0130, 0x00DF, 0xDC80};
  std::vector<std::u32string> texts = {U""};
  for (std::size_t start = 0, length = 0; length < 4; ++length) {
    const std::size_t end = texts.size();
    for (std::size_t i = start; i < end; ++i) {
      for (const char32_t c : alphabet) texts.push_back(texts[i] + c);
    }
    start = end;
  }
  for (const std::u32string& text : texts) {
    EXPECT_EQ(to_lower(text), icu_lower(text));
    EXPECT_EQ(to_title_word(text), icu_title_word(text));
    EXPECT_EQ(fold_case(text), icu_fold(text));
  }
}

struct CaseExample {
  const char* text;
  const char* lower;
  const char* title_word;
  const char* folded;
};

TEST(UnicodeCase, SpecialCases) {
  const CaseExample examples[] = {
      {"ß", "ß", "Ss", "ss"},
      {"ǆemal", "ǆemal", "ǅemal", "ǆemal"},
      {"ǄEMAL", "ǆemal", "ǅemal", "ǆemal"},
      {"ΟΔΟΣ", "οδος", "Οδος", "οδοσ"},
      {"ΟΔΟΣ'", "οδος'", "Οδος'", "οδοσ'"},      // an apostrophe is case-ignorable
      {"ΟΔΟΣ'Α", "οδοσ'α", "Οδοσ'α", "οδοσ'α"},  // ... so the sigma is inside a word
      {"Σ", "σ", "Σ", "σ"},                      // no letter before it
      {"İDA", "i̇da", "İda", "i̇da"},
      {"ﬁ", "ﬁ", "Fi", "fi"},
      {"Straße", "straße", "Straße", "strasse"},
      {"", "", "", ""},
  };
  for (const auto& [text, lower, title, folded] : examples) {
    EXPECT_EQ(to_lower(text), lower) << text;
    EXPECT_EQ(to_title_word(text), title) << text;
    EXPECT_EQ(fold_case(text), folded) << text;
  }
}

TEST(UnicodeCase, AsciiTextFoldsAsTheTablesSay) {
  std::string every_ascii;
  std::string folded_by_tables;
  for (char32_t c = 0; c < 0x80; ++c) {
    const std::u32string folded = fold_case(std::u32string(1, c));
    ASSERT_EQ(folded.size(), 1u);
    every_ascii.push_back(static_cast<char>(c));
    folded_by_tables.push_back(static_cast<char>(folded[0]));
  }
  EXPECT_EQ(fold_case(every_ascii), folded_by_tables);
}

TEST(UnicodeCase, EscapedBytesStay) {
  std::string working;
  append_working_form("\xFF\xC3\x89\xFF", working);  // a byte that is not UTF-8, É, another
  std::string expected;
  append_working_form("\xFF\xC3\xA9\xFF", expected);
  EXPECT_EQ(to_lower(working), expected);
  EXPECT_EQ(to_title_word(working), expected);
  EXPECT_EQ(fold_case(working), expected);
}

}  // namespace
}  // namespace vorlen
