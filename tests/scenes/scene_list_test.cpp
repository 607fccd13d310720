/*
 * Checks how a log is cut into scenes and what is summed up for each: times, lines, words and
 * speakers. The splitter and the time difference are tested alone first, then the whole listing
 * through two helpers that run list_scenes over a log in memory and return what the sink
 * collected. One helper keeps every line, the other the SAY lines alone, which changes both what
 * is counted and where the gaps fall.
 */
#include "scenes/scene_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/scene_splitter.h"
#include "string_source.h"

namespace vorlen {
namespace {

// Collects the scenes; stops after `limit` of them when it is set.
class Collect final : public SceneSink {
 public:
  // The summary is copied, so the collected scenes can be looked at after the listing has ended.
  bool scene(const SceneSummary& scene) override {
    scenes.push_back(scene);
    return true;
  }
  std::vector<SceneSummary> scenes;
};

std::vector<SceneSummary> scenes_of(const std::string& log, std::int64_t gap_minutes = 20,
                                    std::string charname = "Dana") {
  // Chunks of 5 bytes cut times, names and words apart, so the cases also cover lines put together
  // from many reads.
  test::StringSource source(log, 5);
  SceneListOptions options;
  options.chan_toggle.fill(false);  // every line
  options.gap_minutes = gap_minutes;
  options.charname = std::move(charname);
  Collect sink;
  const SceneListResult result = list_scenes(source, "log_Dana.txt", options, sink);
  // EXPECT and not ASSERT, since a fatal assertion of GoogleTest can stand only in a function that
  // returns void.
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.scenes, sink.scenes.size());
  return sink.scenes;
}

std::string at(const std::string& time, const std::string& message) {
  return time + " (SAY) * " + message + "\n";
}

TEST(SceneSplitter, AGapOfExactlyTheLimitStaysOneSecondMoreSplits) {
  struct Case {
    const char* what;
    const char* second;
    bool splits;
  };
  // The limit is 20 * 60 = 1200 seconds in either direction: 20:20:00 is 1200 after the first line
  // and stays, 20:20:01 is 1201 and splits. Backwards, 19:40:00 is 1200 before and stays, while
  // 19:39:59 splits.
  const Case cases[] = {
      {"exactly the gap", "2023/01/15 20:20:00", false},
      {"one second over", "2023/01/15 20:20:01", true},
      {"the same second", "2023/01/15 20:00:00", false},
      {"over midnight, within the gap", "2023/01/16 00:00:00", true},
      {"back in time by more than the gap", "2023/01/15 19:39:59", true},
      {"back in time by the gap", "2023/01/15 19:40:00", false},
  };
  for (const Case& c : cases) {
    // The splitter remembers the time of the line before, so each case needs a fresh one. The
    // first line it is given starts a scene whatever its time.
    SceneSplitter splitter(20 * 60);
    EXPECT_TRUE(splitter.starts_scene(read_line_time("2023/01/15 20:00:00 x")));
    EXPECT_EQ(splitter.starts_scene(read_line_time(std::string(c.second) + " x")), c.splits)
        << c.what;
  }
}

TEST(SecondsBetween, AcrossMonthsYearsAndLeapDays) {
  const auto time = [](const char* text) { return *read_line_time(std::string(text) + " x"); };
  EXPECT_EQ(seconds_between(time("2023/12/31 23:59:50"), time("2024/01/01 00:00:10")), 20);
  // 2024 has a 29 February between these dates, hence two days; the same dates in 2023 are one day
  // apart. The result is signed, and negative when the second time is the earlier one.
  EXPECT_EQ(seconds_between(time("2024/02/28 12:00:00"), time("2024/03/01 12:00:00")), 2 * 86400);
  EXPECT_EQ(seconds_between(time("2023/02/28 12:00:00"), time("2023/03/01 12:00:00")), 86400);
  EXPECT_EQ(seconds_between(time("2023/03/01 00:00:00"), time("2023/02/28 23:59:59")), -1);
}

TEST(SceneList, SplitsAtTheGapWithUndatedLinesInTheSceneBefore) {
  const std::string log =
      "a line before any time\n" + at("2023/01/15 20:00:00", "Anna says: hello Bob") +
      at("2023/01/15 20:20:00", "Bob says: hi") + "and more words here\n" +
      at("2023/01/15 20:40:01", "You say: late") + at("2023/01/15 20:41:00", "Bob says: again") +
      at("2023/01/15 20:42:00", "Bob says: and again");
  const std::vector<SceneSummary> scenes = scenes_of(log);
  ASSERT_EQ(scenes.size(), 2U);
  EXPECT_EQ(scenes[0].number, 1U);
  // The undated first line counts as a line of the scene but gives it no start; that comes from
  // the first line with a time.
  EXPECT_EQ(format_log_time(*scenes[0].start), "2023/01/15 20:00:00");
  EXPECT_EQ(format_log_time(*scenes[0].end), "2023/01/15 20:20:00");
  EXPECT_EQ(scenes[0].duration_seconds(), 20 * 60);
  EXPECT_EQ(scenes[0].lines, 4U);
  // One number for each line: "a line before any time" has 5 words, "Anna says: hello Bob" 4, "Bob
  // says: hi" 3 and the undated rest 4. The speaker's name and "says:" are counted as words.
  EXPECT_EQ(scenes[0].words, 5U + 4U + 3U + 4U);
  ASSERT_EQ(scenes[0].speakers.size(), 2U);
  EXPECT_EQ(scenes[0].speakers[0].name, "Bob");  // with the undated line after it
  EXPECT_EQ(scenes[0].speakers[0].lines, 2U);
  EXPECT_EQ(scenes[0].speakers[1].name, "Anna");
  EXPECT_EQ(scenes[1].number, 2U);
  EXPECT_EQ(scenes[1].lines, 3U);
  ASSERT_EQ(scenes[1].speakers.size(), 2U);
  // The speaker with the most lines comes first, not the one who spoke first: Dana opens this
  // scene with one line, Bob follows with two.
  EXPECT_EQ(scenes[1].speakers[0].name, "Bob");
  EXPECT_EQ(scenes[1].speakers[1].name, "Dana");  // "You" is the log's character
}

TEST(SceneList, EdgeLogs) {
  EXPECT_TRUE(scenes_of("").empty());
  // Lines without any time still make one scene, with no start and a duration of 0.
  const std::vector<SceneSummary> undated = scenes_of("no time\nnor here\n");
  ASSERT_EQ(undated.size(), 1U);
  EXPECT_FALSE(undated[0].start);
  EXPECT_EQ(undated[0].lines, 2U);
  EXPECT_EQ(undated[0].duration_seconds(), 0);
  // A gap of 0: every new second is a scene of its own.
  EXPECT_EQ(scenes_of(at("2023/01/15 20:00:00", "a") + at("2023/01/15 20:00:00", "b") +
                          at("2023/01/15 20:00:01", "c"),
                      0)
                .size(),
            2U);
  // Names are one speaker whatever their case; without a character name, "You" is shown.
  const std::vector<SceneSummary> named =
      scenes_of(at("2023/01/15 20:00:00", "ANNA waves.") + at("2023/01/15 20:00:01", "anna: x") +
                    at("2023/01/15 20:00:02", "You nod."),
                20, "");
  ASSERT_EQ(named[0].speakers.size(), 2U);
  // The name is shown as it was first written, and the later "anna" adds to its count.
  EXPECT_EQ(named[0].speakers[0].name, "ANNA");
  EXPECT_EQ(named[0].speakers[0].lines, 2U);
  EXPECT_EQ(named[0].speakers[1].name, "You");
}

// The scenes of a log whose SAY lines alone are kept.
std::vector<SceneSummary> say_scenes_of(const std::string& log) {
  test::StringSource source(log, 64);
  SceneListOptions options;
  options.chan_toggle.fill(false);
  // One channel switched on leaves out all the others, whereas none switched on keeps everything.
  // The gap stays at its default here.
  options.chan_toggle[0] = true;  // SAY
  Collect sink;
  list_scenes(source, "log", options, sink);
  return sink.scenes;
}

TEST(SceneList, OnlyTheKeptChannelsMakeTheScenes) {
  // The SHOUT line between would bridge the gap; it is not kept.
  const std::string log = at("2023/01/15 20:00:00", "Anna says: a") +
                          "2023/01/15 20:15:00 (SHOUT) * Bob shouts: b\n" +
                          at("2023/01/15 20:30:00", "Anna says: c");
  const std::vector<SceneSummary> scenes = say_scenes_of(log);
  // The kept lines are 30 minutes apart, over the default gap; with the SHOUT line counted there
  // would be two steps of 15 minutes.
  ASSERT_EQ(scenes.size(), 2U);
  EXPECT_EQ(scenes[0].lines, 1U);
}

// The rest of a message goes with its first line: counted with a kept one, however
// its text reads, and left out with a dropped one, though it holds a kept tag.
TEST(SceneList, TheRestOfAMessageGoesWithItsFirstLine) {
  const std::string log = at("2023/01/15 20:00:00", "Anna says: a") + "rest of a\n" +
                          "2023/01/15 20:05:00 (SHOUT) * Bob shouts: b\n" + "rest of b (SAY)\n" +
                          at("2023/01/15 20:06:00", "Anna says: c");
  const std::vector<SceneSummary> scenes = say_scenes_of(log);
  ASSERT_EQ(scenes.size(), 1U);
  // The two SAY lines and "rest of a", with 3 words each. The undated line also counts for Anna,
  // whose message it continues.
  EXPECT_EQ(scenes[0].lines, 3U);
  EXPECT_EQ(scenes[0].words, 3U + 3U + 3U);
  ASSERT_EQ(scenes[0].speakers.size(), 1U);
  EXPECT_EQ(scenes[0].speakers[0].lines, 3U);
}

TEST(MessageWords, ColourTagsAndTheHeaderAreNoWords) {
  EXPECT_EQ(message_words("2023/01/15 20:00:00 (SAY) * Anna says: hi"), 3U);
  // Runs of spaces, a tab and a space at the end separate words but make none of their own.
  EXPECT_EQ(message_words("2023/01/15 20:00:00 (SAY) * @{FFFF} @{F00F}Anna  says:\thi "), 3U);
  EXPECT_EQ(message_words("just  two"), 2U);
  // Only a dated line has a header to skip, up to its first star. A star in the message, or in a
  // line without a time, is part of the text.
  EXPECT_EQ(message_words("the rest * of a message"),
            message_words("2023/01/15 20:00:00 (SAY) * the rest * of a message"));
  EXPECT_EQ(message_words(""), 0U);
}

}  // namespace
}  // namespace vorlen
