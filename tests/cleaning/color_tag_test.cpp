/*
 * Tests how colour tags of the form "@{RGBA}" are recognised, turned into CSS colours and used to
 * split a line. The splitter reports through two callbacks, which parts_of gathers into one list
 * so that their order can be compared.
 */
#include "cleaning/color_tag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlen {
namespace {

struct TagCase {
  std::string text;
  std::size_t pos;
  bool is_tag;
};

TEST(IsColorTagAt, UpperCaseHexOnlyAndWholeTag) {
  // A tag must begin exactly at pos, not later. "@{FFFF}" has 7 characters, so positions 7 and 8
  // are the end of the text and one beyond it; both must give false.
  const std::vector<TagCase> cases = {
      {"@{09AF}", 0, true},  {"x@{FFFF}y", 1, true}, {"@{ffff}", 0, false}, {"@{FFFf}", 0, false},
      {"@{FFFG}", 0, false}, {"@{FFF}", 0, false},   {"@{FFFF", 0, false},  {"@{FFFFF}", 0, false},
      {"@(FFFF}", 0, false}, {"x@{FFFF}", 0, false}, {"@{FFFF}", 7, false}, {"@{FFFF}", 8, false},
  };
  for (const TagCase& c : cases) {
    EXPECT_EQ(is_color_tag_at(c.text, c.pos), c.is_tag) << c.text << " at " << c.pos;
  }
}

TEST(CssColorOfTag, DoublesRedGreenBlueAndLeavesAlphaOut) {
  // E, 0, F become EE, 00, FF; the last digit, 8, is the alpha.
  EXPECT_EQ(css_color_of_tag("@{E0F8}", 0).text(), "#EE00FF");
  EXPECT_EQ(css_color_of_tag("ab@{1234}", 2).text(), "#112233");
}

// Parts as split_color_tags gives them: text as itself, colours as "<#RRGGBB>".
std::vector<std::string> parts_of(std::string_view text) {
  std::vector<std::string> parts;
  split_color_tags(
      text, [&](std::string_view part) { parts.emplace_back(part); },
      [&](const CssColor& color) { parts.push_back("<" + std::string(color.text()) + ">"); });
  return parts;
}

TEST(SplitColorTags, GivesTextAndColoursInLineOrder) {
  using Parts = std::vector<std::string>;
  // Empty text calls neither callback; likewise no empty part is reported between two adjacent
  // tags below.
  EXPECT_EQ(parts_of(""), Parts{});
  EXPECT_EQ(parts_of("plain"), Parts{"plain"});
  EXPECT_EQ(parts_of("@{F00F}Ann says: @{0F0F}hi"),
            (Parts{"<#FF0000>", "Ann says: ", "<#00FF00>", "hi"}));
  EXPECT_EQ(parts_of("a@{F00F}@{00FF}"), (Parts{"a", "<#FF0000>", "<#0000FF>"}));
  // Left to right, without overlaps: the "@{" before a tag is text.
  EXPECT_EQ(parts_of("@{@{FFFF}}"), (Parts{"@{", "<#FFFFFF>", "}"}));
  // Starts that turn out to be no tag do not split the text: it comes as one part.
  EXPECT_EQ(parts_of("@{ffff}x@{FFF"), Parts{"@{ffff}x@{FFF"});
}

}  // namespace
}  // namespace vorlen
