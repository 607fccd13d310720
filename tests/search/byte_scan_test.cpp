#include "search/byte_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaning/log_text.h"
#include "cleaning/unicode_case.h"
#include "search/line_bytes.h"
#include "search/text_matcher.h"

namespace vorlen {
namespace {

std::vector<std::string> folded(const std::vector<std::string>& patterns) {
  return TextMatcher(patterns, false).folded_patterns();
}

struct ScanCase {
  std::vector<std::string> patterns;
  std::string line;
};

class ByteScanNeverMisses : public testing::TestWithParam<ScanCase> {};

// Every line that the matcher finds (in its text without colour tags), the scan finds
// too, in the middle of other lines that hold nothing.
TEST_P(ByteScanNeverMisses, ALineThatMatchesIsACandidate) {
  const ScanCase& c = GetParam();
  std::string without_tags;
  append_without_color_tags(c.line, without_tags);
  TextMatcher matcher(c.patterns, false);
  std::vector<TextSpan> spans;
  ASSERT_TRUE(matcher.find(without_tags, spans)) << "the case must be a match";

  const std::string filler = "2023/01/01 10:00:00 (SAY) * Bob says: nothing here at all\n";
  const std::string data = filler + filler + c.line + "\n" + filler;
  ByteScan scan(folded(c.patterns));
  const std::size_t found = scan.next(data.data(), 0, data.size());
  EXPECT_GE(found, 2 * filler.size()) << c.line;
  EXPECT_LE(found, 2 * filler.size() + c.line.size()) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ByteScanNeverMisses,
    testing::Values(ScanCase{{"lantern"}, "Anna: a LaNtErN"}, ScanCase{{"sap"}, "Anna: ſap"},
                    ScanCase{{"strasse"}, "Anna: STRAßE"}, ScanCase{{"ss"}, "Anna: ẞ"},
                    ScanCase{{"kit"}, "Anna: \xE2\x84\xAAIT"}, ScanCase{{"st"}, "Anna: ﬆ"},
                    ScanCase{{"élodie"}, "Anna: ÉLODIE"}, ScanCase{{"日本"}, "Anna: 日本"},
                    ScanCase{{"lantern"}, "Anna: lan@{FF00}tern"},
                    ScanCase{{"zzz", "ok"}, "Anna: OK"}, ScanCase{{"a\xFF"}, "Anna: A\xFF"}));

// Many starts are looked at together: a pattern at any place of a buffer of any
// length is found there, also in its last bytes and across where blocks meet.
TEST(ByteScan, FindsThePatternAtEveryPlaceOfTheBuffer) {
  ByteScan scan(folded({"lantern", "@{"}));
  for (std::size_t before = 0; before < 80; ++before) {
    for (const std::size_t after : {0, 1, 5, 31, 64}) {
      const std::string data =
          std::string(before, 'n') + "LaNtErN" + std::string(after, 'l') + "\n";
      scan.restart();
      EXPECT_EQ(scan.next(data.data(), 0, data.size()), before) << before << " " << after;
      scan.restart();
      EXPECT_EQ(scan.next(data.data(), before + 1, data.size()), data.size());
    }
  }
}

TEST(ByteScan, PassesOverLinesWithoutThePattern) {
  const std::string data =
      "2023/01/01 10:00:00 (SAY) * Bob says: a lamp\n"
      "2023/01/01 10:00:00 (SAY) * @{FF00}Bob says: a @{00FF}green lamp\n"
      "2023/01/01 10:00:01 (SAY) * Bob says: the LANTERN\n";
  ByteScan scan(folded({"lantern"}));
  EXPECT_EQ(scan.next(data.data(), 0, data.size()), data.find("LANTERN"));
  EXPECT_EQ(scan.next(data.data(), data.size() - 1, data.size()), data.size());
}

}  // namespace
}  // namespace vorlen
