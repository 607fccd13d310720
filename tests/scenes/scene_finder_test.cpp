/*
 * Checks the picking of one scene out of a log, by its number or by a moment it spans, and the
 * time range made from it. The tests share one log of three scenes, which search hands to
 * find_scene; the answer joins a listing of the scenes passed on the way with the scene found, if
 * there is one.
 */
#include "scenes/scene_finder.h"

#include <gtest/gtest.h>

#include <string>

#include "string_source.h"

namespace vorlen {
namespace {

// Three scenes: 20:00-20:05 with an undated line at the head, 21:00, 22:00-22:01.
const std::string three_scenes =
    "undated head\n"
    "2023/01/15 20:00:00 (SAY) * Anna says: a\n"
    "2023/01/15 20:05:00 (SAY) * Bob says: b\n"
    "2023/01/15 21:00:00 (SAY) * Anna says: c\n"
    "2023/01/15 22:00:00 (SAY) * Bob says: d\n"
    "2023/01/15 22:01:00 (SAY) * Bob says: e\n";

// With no channel switched on every line counts, the undated head too. Chunks of 9 bytes are
// shorter than any line of the log, so each line arrives in pieces.
SceneSearch search(const SceneWanted& wanted) {
  test::StringSource source(three_scenes, 9);
  SceneListOptions options;
  options.chan_toggle.fill(false);
  return find_scene(source, "log", options, wanted);
}

// Both results are dereferenced at once, so the text must be one that parses.
SceneAt minute(const char* text) {
  return {*parse_time_limit(text, RangeEnd::from), *parse_time_limit(text, RangeEnd::to)};
}

TEST(FindScene, ByNumberFirstMiddleLastAndOutOfRange) {
  struct Case {
    std::size_t number;
    bool found;
    bool last;
    std::uint64_t lines;
  };
  const Case cases[] = {{1, true, false, 3},
                        {2, true, false, 1},
                        {3, true, true, 2},
                        {4, false, false, 0},
                        {0, false, false, 0}};
  for (const Case& c : cases) {
    const SceneSearch found = search(c.number);
    ASSERT_TRUE(found.listing.ok());
    ASSERT_EQ(found.found.has_value(), c.found) << c.number;
    if (!c.found) {
      // That 0 and 4 match nothing shows only at the end of the log, so all three scenes are
      // listed.
      EXPECT_EQ(found.listing.scenes, 3U);
      continue;
    }
    EXPECT_EQ(found.found->last, c.last) << c.number;
    EXPECT_EQ(found.found->scene.lines, c.lines) << c.number;
  }
  // The search stops at the scene after the one it wants.
  EXPECT_EQ(search(std::size_t{1}).listing.scenes, 2U);
}

TEST(FindScene, ByAMomentTheSceneHolds) {
  // No line bears the time 20:03; the scene is found because it spans 20:00:00 to 20:05:00. 20:30
  // below falls between two scenes.
  EXPECT_EQ(search(minute("2023/01/15 20:03")).found->scene.number, 1U);
  EXPECT_EQ(search(minute("2023/01/15 21:00")).found->scene.number, 2U);
  EXPECT_EQ(search(minute("2023/01/15 22:01")).found->scene.number, 3U);
  EXPECT_FALSE(search(minute("2023/01/15 20:30")).found);
  EXPECT_FALSE(search(minute("2024/01/15 20:00")).found);
}

TEST(SceneRange, TheFirstSceneHasNoStartTheLastNoEnd) {
  const SceneOptions first = scene_range(*search(std::size_t{1}).found);
  EXPECT_FALSE(first.from);
  EXPECT_EQ(format_log_time(*first.to), "2023/01/15 20:05:00");
  // A scene of a single line starts and ends at the same second.
  const SceneOptions middle = scene_range(*search(std::size_t{2}).found);
  EXPECT_EQ(format_log_time(*middle.from), "2023/01/15 21:00:00");
  EXPECT_EQ(format_log_time(*middle.to), "2023/01/15 21:00:00");
  const SceneOptions last = scene_range(*search(std::size_t{3}).found);
  EXPECT_EQ(format_log_time(*last.from), "2023/01/15 22:00:00");
  EXPECT_FALSE(last.to);
}

TEST(FindScene, AFileThatCannotBeReadIsAnErrorNamingIt) {
  SceneListOptions options;
  const SceneSearch found =
      find_scene(std::filesystem::path("/nonexistent/log_Dana.txt"), options, std::size_t{1});
  // The failure comes back inside the listing and is not thrown.
  ASSERT_TRUE(found.listing.error);
  EXPECT_NE(std::string(found.listing.error->what()).find("log_Dana.txt"), std::string::npos);
  EXPECT_FALSE(found.found);
}

}  // namespace
}  // namespace vorlen
