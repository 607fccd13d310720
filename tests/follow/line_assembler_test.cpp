// Bytes that come in pieces of any size become the same lines as a whole file gives.

#include "follow/line_assembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlen {
namespace {

struct AssemblyCase {
  const char* name;
  // Each string is one add() call, so the cuts between strings are where the bytes are split.
  std::vector<std::string> writes;
  bool finish;                      // the file ends for good after the writes
  std::vector<std::string> pieces;  // text, then "|" when the line ends there
  // 1 MiB, far above the short texts here, so only the cases that set a small size see a line cut
  // into parts.
  std::size_t longest_piece = 1 << 20;
};

// Writes each piece as text so that a case can compare them all at once: "+" in front marks a
// piece that continues a line, "|" behind marks a line end. One assembler takes all the writes, so
// what it holds back carries over from one to the next.
std::vector<std::string> assemble(const AssemblyCase& c) {
  LineAssembler lines(c.longest_piece);
  std::vector<std::string> pieces;
  const auto take = [&pieces](const LinePiece& piece) {
    pieces.push_back((piece.starts_line ? "" : "+") + std::string(piece.text) +
                     (piece.has_line_end ? "|" : ""));
  };
  for (const std::string& bytes : c.writes) lines.add(bytes, take);
  if (c.finish) lines.finish(take);
  return pieces;
}

class LineAssembly : public testing::TestWithParam<AssemblyCase> {};

TEST_P(LineAssembly, GivesTheLinesOfTheWholeFile) {
  EXPECT_EQ(assemble(GetParam()), GetParam().pieces);
}

// A CR ends its line at once, as "three\r" shows, and an LF that opens the next write belongs to
// it and adds no empty line. With a longest piece of 4, "abc" waits, "defghij" completes "abcd"
// and "+efgh" and leaves "ij", and "klm\n" gives "+ijkl" and "+m|". A full part is not given out
// until it is known whether the line ends there: "abcdefgh" then "\n" must give "+efgh|", not
// "+efgh" and an empty "+|".
INSTANTIATE_TEST_SUITE_P(
    Writes, LineAssembly,
    testing::Values(
        AssemblyCase{"LinesSplitAcrossWrites",
                     {"one\ntw", "o\nthr", "ee", "\n"},
                     false,
                     {"one|", "two|", "three|"}},
        AssemblyCase{"ALineWithoutItsEndWaits", {"one\ntwo"}, false, {"one|"}},
        AssemblyCase{"CrLfCutBetweenWritesIsOneLineEnd",
                     {"one\r", "\ntwo\r\n", "three\r"},
                     false,
                     {"one|", "two|", "three|"}},
        AssemblyCase{
            "ALoneCrEndsALine", {"one\rtwo\r", "three\n"}, false, {"one|", "two|", "three|"}},
        AssemblyCase{"EmptyLinesStay", {"\n\r\n", "\r", "\r\n"}, false, {"|", "|", "|", "|"}},
        AssemblyCase{"ALineWithoutItsEndIsGivenWholeWhenTheFileEnds",
                     {"one\ntw", "o"},
                     true,
                     {"one|", "two|"}},
        AssemblyCase{"NothingLeftGivesNothingAtTheEnd", {"one\n"}, true, {"one|"}},
        AssemblyCase{"ALongLineComesInPartsOfTheLongestSize",
                     {"abc", "defghij", "klm\nnext\n"},
                     false,
                     {"abcd", "+efgh", "+ijkl", "+m|", "next|"},
                     4},
        AssemblyCase{"ALongLineEndingAtAPartsEdgeEndsWithThatPart",
                     {"abcdefgh", "\n"},
                     false,
                     {"abcd", "+efgh|"},
                     4},
        AssemblyCase{
            "ALongLineInOneWriteToo", {"abcdefghij\n"}, false, {"abcd", "+efgh", "+ij|"}, 4}),
    [](const testing::TestParamInfo<AssemblyCase>& row) { return row.param.name; });

}  // namespace
}  // namespace vorlen
