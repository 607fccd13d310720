// The speaker, channel and time filters on lines shaped as the game writes them, in
// each of its languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaning/string_source.h"
#include "search/collecting_sink.h"
#include "search/file_search.h"

namespace vorlen {
namespace {

const std::string anna_log =
    "2023/03/14 20:00:00 (SAY) * You say: hello there\n"       // 1 own
    "2023/03/14 20:00:01 (SAY) * Vous dites : bonjour\n"       // 2 own
    "2023/03/14 20:00:02 (SAY) * Du sagst: hallo\n"            // 3 own
    "2023/03/14 20:00:03 (SAY/EMT) * Bob smiles.\n"            // 4 Bob
    "2023/03/14 20:00:04 (DYN1) * [2] Bob says: hi\n"          // 5 Bob
    "2023/03/14 20:00:05 (SAY) * @{FF00}Carla says: hey\n"     // 6 Carla
    "2023/03/14 20:00:06 (SYSTEM) * Bob is away.\n"            // 7 nobody
    "and a second line for the line before\n"                  // 8 nobody
    "2023/03/14 21:30:00 (TELL) * Carla tells you: see you\n"  // 9 Carla
    "that goes on here\n";                                     // 10 Carla

struct FilterCase {
  std::string file_name;
  SearchOptions options;
  std::vector<std::uint64_t> expected;
};

SearchOptions every_line() {
  SearchOptions options;
  options.patterns = {""};
  return options;
}

SearchOptions with_speakers(std::vector<std::string> names) {
  SearchOptions options = every_line();
  options.speakers = std::move(names);
  return options;
}

std::vector<std::uint64_t> hit_numbers(const std::string& file_name, const std::string& log,
                                       const SearchOptions& options) {
  test::CollectingSink sink;
  const std::string character = file_name == "log_Anna.txt" ? "Anna" : "";
  test::search_text(sink, options, log, 7, {file_name, character});
  std::vector<std::uint64_t> numbers;
  for (const auto& hit : sink.hits) numbers.push_back(hit.number);
  return numbers;
}

class SpeakerFilterCases : public testing::TestWithParam<FilterCase> {};

TEST_P(SpeakerFilterCases, KeepsTheLinesOfTheSpeakers) {
  const FilterCase& c = GetParam();
  EXPECT_EQ(hit_numbers(c.file_name, anna_log, c.options), c.expected);
}

SearchOptions combined() {
  SearchOptions options = with_speakers({"carla", "anna"});
  options.channel_tags = {"(SAY)", "(TELL)"};
  options.from = LogTime{2023, 3, 14, 20, 0, 1};
  return options;
}

SearchOptions in_time(LogTime from, LogTime to) {
  SearchOptions options = every_line();
  options.from = from;
  options.to = to;
  return options;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeakerFilterCases,
    testing::Values(
        // You, Vous and Du are the log's own character, named by its file name.
        FilterCase{"log_Anna.txt", with_speakers({"anna"}), {1, 2, 3}},
        FilterCase{"chat.txt", with_speakers({"anna"}), {}},
        // You, Vous and Du as a name, in any case, ask for the log's own character, also
        // in a log whose file name holds no name.
        FilterCase{"log_Anna.txt", with_speakers({"you"}), {1, 2, 3}},
        FilterCase{"chat.txt", with_speakers({"YOU"}), {1, 2, 3}},
        FilterCase{"log_Anna.txt", with_speakers({"Vous"}), {1, 2, 3}},
        FilterCase{"chat.txt", with_speakers({"du"}), {1, 2, 3}},
        FilterCase{"log_Anna.txt", with_speakers({"you", "carla"}), {1, 2, 3, 6, 9, 10}},
        // Others by their name in any case, past a channel prefix and colour tags.
        FilterCase{"log_Anna.txt", with_speakers({"BOB"}), {4, 5}},
        FilterCase{"log_Anna.txt", with_speakers({"Bob", "carla"}), {4, 5, 6, 9, 10}},
        // A line without a timestamp is said by the speaker of the line before it.
        FilterCase{"log_Anna.txt", with_speakers({"Carla"}), {6, 9, 10}},
        // Time limits are inclusive and undated lines follow the dated line before.
        FilterCase{
            "log_Anna.txt", in_time({2023, 3, 14, 20, 0, 6}, {2023, 3, 14, 21, 0, 0}), {7, 8}},
        // Filters combined: all must pass.
        FilterCase{"log_Anna.txt", combined(), {2, 3, 6, 9, 10}}));

TEST(SpeakerFilter, YouAlsoFindsTheOwnCharacterNamedAsOthersAre) {
  const std::string log =
      "2023/03/14 20:00:00 (SAY/EMT) * Anna smiles.\n"
      "2023/03/14 20:00:01 (SAY) * Bob says: hi\n";
  EXPECT_EQ(hit_numbers("log_Anna.txt", log, with_speakers({"You"})),
            std::vector<std::uint64_t>{1});
  EXPECT_EQ(hit_numbers("chat.txt", log, with_speakers({"You"})), std::vector<std::uint64_t>{});
}

TEST(SpeakerFilter, AHitTellsItsTimeChannelAndSpeakerFromTheDatedLineBefore) {
  test::CollectingSink sink;
  test::search_text(sink, test::searching_for("goes on"), anna_log, 1 << 20,
                    {"log_Anna.txt", "Anna"});
  ASSERT_EQ(sink.hits.size(), 1u);
  EXPECT_EQ(sink.hits[0].number, 10u);
  EXPECT_EQ(sink.hits[0].time, "2023/03/14 21:30:00");
  EXPECT_EQ(sink.hits[0].channel, "TELL");
  EXPECT_EQ(sink.hits[0].speaker, "Carla");
  EXPECT_EQ(sink.hits[0].character, "Anna");
}

}  // namespace
}  // namespace vorlen
