#include "search/text_matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlen {
namespace {

struct MatchCase {
  std::vector<std::string> patterns;
  bool whole_words;
  std::string text;
  std::vector<TextSpan> expected;  // empty: no hit
};

class TextMatcherCases : public testing::TestWithParam<MatchCase> {};

TEST_P(TextMatcherCases, FindsThePatternsWhereTheyStand) {
  const MatchCase& c = GetParam();
  TextMatcher matcher(c.patterns, c.whole_words);
  std::vector<TextSpan> spans;
  EXPECT_EQ(matcher.find(c.text, spans), !c.expected.empty()) << c.text;
  EXPECT_EQ(spans, c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextMatcherCases,
    testing::Values(
        // Any case, every occurrence.
        MatchCase{{"lantern"}, false, "A LANTERN and a lantern", {{2, 9}, {16, 23}}},
        MatchCase{{"lantern"}, false, "a lamp", {}},
        // Full folding: the spans are those of the text's own bytes.
        MatchCase{{"strasse"}, false, "die Straße", {{4, 11}}},
        MatchCase{{"ÉLODIE"}, false, "for élodie", {{4, 11}}},
        MatchCase{{"sap"}, false, "ſap", {{0, 4}}},
        MatchCase{{"kit"}, false, "\xE2\x84\xAAit", {{0, 5}}},  // the Kelvin sign
        // Whole words: not inside a longer word, whatever stands around.
        MatchCase{{"nest"}, true, "nested nests", {}},
        MatchCase{{"nest"}, true, "a nest, the nest!", {{2, 6}, {12, 16}}},
        MatchCase{{"nest"}, true, "über_nest", {}},
        MatchCase{{"ss"}, true, "Straße", {}},  // a part of one letter's folding
        // Several patterns: any of them; overlapping ones are one stretch.
        MatchCase{{"bob", "anna"}, false, "Anna met Bob", {{0, 4}, {9, 12}}},
        MatchCase{{"lant", "ntern"}, false, "lantern", {{0, 7}}},
        // Bytes that are not UTF-8 are carried and never match a letter.
        MatchCase{{"ab"},
                  false,
                  "a\xFF"
                  "b ab",
                  {{4, 6}}}));

TEST(TextMatcher, AnEmptyPatternMatchesEveryTextAndMarksNothing) {
  TextMatcher matcher({""}, false);
  std::vector<TextSpan> spans;
  EXPECT_TRUE(matcher.find("", spans));
  EXPECT_TRUE(matcher.find("anything at all", spans));
  EXPECT_TRUE(spans.empty());
}

}  // namespace
}  // namespace vorlen
