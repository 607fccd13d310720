// Clock offsets as a player types them and as the report writes them.
#include "merge/offset_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vorlen {
namespace {

TEST(OffsetText, ReadsWhatItWrites) {
  struct Case {
    std::string text;
    std::int64_t seconds;
  };
  // The sign covers all parts: -02:30 is -(2 * 3600 + 30 * 60) = -9000. Each text must come back
  // exactly, so seconds are written only when they are not zero, and hours may pass 24.
  const std::vector<Case> cases = {
      {"+03:00", 3 * 3600},  {"-03:00", -3 * 3600}, {"+00:00", 0},
      {"-02:30", -9000},     {"+00:00:45", 45},     {"-12:59:59", -(12 * 3600 + 59 * 60 + 59)},
      {"+26:00", 26 * 3600},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_offset(c.text), c.seconds) << c.text;
    EXPECT_EQ(offset_text(c.seconds), c.text) << c.seconds;
  }
}

TEST(OffsetText, RefusesWhatIsNoOffset) {
  // Among the reasons are a missing sign, one digit where two are needed, 60 minutes or seconds,
  // and trailing characters.
  for (const std::string text : {"", "03:00", "+3:00", "+03:60", "+03:00:60", "+03:00:5", "+03-00",
                                 "+03:00 ", "three hours", "+0a:00", "-03:00:"}) {
    EXPECT_EQ(parse_offset(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace vorlen
