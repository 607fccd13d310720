// The offset between two logs' clocks, from the messages both hold.
#include "merge/clock_offset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vorlen {
namespace {

// Builds the sample straight from number and time pairs, so the cases need no log text.
LogSample sample_of(const std::vector<std::pair<std::uint64_t, std::int64_t>>& messages) {
  LogSample sample;
  sample.messages = messages;
  return sample;
}

// One call of find_offset and its expected result. Each pair is a message's number and the second
// its log gives for it; a number found in both lists is a shared message.
struct OffsetCase {
  const char* name;
  std::vector<std::pair<std::uint64_t, std::int64_t>> reference;
  std::int64_t reference_offset;
  std::vector<std::pair<std::uint64_t, std::int64_t>> other;
  std::int64_t tolerance;
  // The difference is reference time plus reference_offset minus other time: 100 + 0 - 10900 =
  // -10800, so a log that runs ahead gets a negative offset.
  std::int64_t seconds;
  // Counts the shared messages that agree on the difference, and is told even when they are too
  // few: two messages agree on -50, yet seconds stays 0 and shared is 2.
  std::uint64_t shared;
};

TEST(FindOffset, TakesTheMostCommonDifferenceOfSharedMessages) {
  // With differences of -10801, -10799 and -10800, a tolerance of 1 gathers all three around
  // -10800; a tolerance of 0 leaves each one alone, and the result is 0 seconds with 1 shared. In
  // the tie three messages say -10 and three say 5, and 5 wins for being nearer to zero.
  const std::vector<OffsetCase> cases = {
      {"three hours behind, one message a second late",
       {{1, 100}, {2, 200}, {3, 300}, {4, 400}},
       0,
       {{1, 10900}, {2, 11000}, {3, 11101}, {4, 11200}},
       0,
       -10800,
       3},
      {"the message a second late counts within the tolerance",
       {{1, 100}, {2, 200}, {3, 300}, {4, 400}},
       0,
       {{1, 10900}, {2, 11000}, {3, 11101}, {4, 11200}},
       1,
       -10800,
       4},
      {"copies heard a second apart agree within the tolerance",
       {{1, 100}, {2, 200}, {3, 300}},
       0,
       {{1, 10901}, {2, 10999}, {3, 11100}},
       1,
       -10800,
       3},
      {"but not without it",
       {{1, 100}, {2, 200}, {3, 300}},
       0,
       {{1, 10901}, {2, 10999}, {3, 11100}},
       0,
       0,
       1},
      {"the reference's own offset counts",
       {{1, 100}, {2, 200}, {3, 300}},
       60,
       {{1, 100}, {2, 200}, {3, 300}},
       0,
       60,
       3},
      {"two messages are too few",
       {{1, 100}, {2, 200}, {9, 300}},
       0,
       {{1, 150}, {2, 250}, {8, 300}},
       3,
       0,
       2},
      {"a tie goes to the smaller difference",
       {{1, 100}, {2, 200}, {3, 300}, {4, 400}, {5, 500}, {6, 600}},
       0,
       {{1, 110}, {2, 210}, {3, 310}, {4, 395}, {5, 495}, {6, 595}},
       3,
       5,
       3},
      {"nothing shared", {{1, 100}}, 0, {{2, 100}}, 3, 0, 0},
  };
  for (const OffsetCase& c : cases) {
    const FoundOffset found =
        find_offset(sample_of(c.reference), c.reference_offset, sample_of(c.other), c.tolerance);
    EXPECT_EQ(found.seconds, c.seconds) << c.name;
    EXPECT_EQ(found.shared, c.shared) << c.name;
  }
}

// A message said many times in the reference ("hi") pairs with every copy; it is left
// out rather than drowning the true difference.
TEST(FindOffset, LeavesOutAMessageTheReferenceRepeatsOften) {
  std::vector<std::pair<std::uint64_t, std::int64_t>> reference = {{1, 100}, {2, 200}, {3, 300}};
  std::vector<std::pair<std::uint64_t, std::int64_t>> other = {{1, 130}, {2, 230}, {3, 330}};
  // The 40 copies here and the 4 below would make 160 pairs, with differences from -6 to 39. A
  // difference of 0 would then gather more pairs than the three messages that agree on -30.
  for (std::int64_t i = 0; i < 40; ++i) reference.emplace_back(7, 1000 + i);
  for (std::int64_t i = 0; i < 4; ++i) other.emplace_back(7, 1000 + i * 2);
  const FoundOffset found = find_offset(sample_of(reference), 0, sample_of(other), 3);
  EXPECT_EQ(found.seconds, -30);
  EXPECT_EQ(found.shared, 3U);
}

}  // namespace
}  // namespace vorlen
