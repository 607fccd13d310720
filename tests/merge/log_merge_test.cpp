// Logs of one or more characters merged into one: what is written, in which order,
// and what the report says of each log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge_fixture.h"
#include "support/line_ends.h"

namespace vorlen {
namespace {

using test::LogFile;

// What the report says of one log.
struct Told {
  std::string character;
  // Seconds added to the log's own times to bring them onto the reference's clock, so a clock
  // three hours ahead has -10800.
  std::int64_t offset;
  // Where the offset comes from: the reference log has 0, a measured offset needs enough shared
  // messages, and a log that shares too few keeps 0 unless an offset is given by hand.
  OffsetSource source;
  // Lines without a timestamp count too: Anna's log in the continuation case has two stamped lines
  // and three others, and 5 are read.
  std::uint64_t read;
  // A message held by several logs counts here for the log whose copy was written and under
  // dropped for the others, so in each case the written counts add up to the lines of the merged
  // text.
  std::uint64_t written;
  // In each case read equals written plus dropped; a new row should keep to this, or a line has
  // been lost or counted twice.
  std::uint64_t dropped;
};

// The logs to merge, the text expected and the report expected for each log. A new row in
// merge_cases is a new test.
struct MergeCase {
  // Becomes part of the test's name, so GoogleTest needs it to be unique and made of letters,
  // digits and underscores.
  std::string name;
  // The order counts: in these cases the first log is the reference, whose clock the merged text
  // follows.
  std::vector<LogFile> logs;
  // Written with bare line feeds even where a log has carriage returns; the test passes it through
  // as_written before comparing.
  std::string merged;
  // One row for each log, in the order of logs, since the test pairs the two lists by index.
  std::vector<Told> told;
};

// The evening as Anna's log has it. Six of the nine lines are also in Bob's log; the market line,
// the bridge question and the smile are hers alone.
const std::string anna_evening =
    "2023/01/15 20:00:00 (SYSTEM/ZON) * You enter the market.\n"
    "2023/01/15 20:00:05 (SAY) * You say: hello Bob\n"
    "2023/01/15 20:00:09 (SAY) * Bob says: hi Anna\n"
    "2023/01/15 20:00:20 (SAY/EMT) * You wave at Bob.\n"
    "2023/01/15 20:00:31 (TELL) * You tell Bob: meet me at the river\n"
    "2023/01/15 20:00:40 (TELL) * Bob tells you: on my way\n"
    "2023/01/15 20:01:00 (SHOUT) * Mira shouts: fresh bread here\n"
    "2023/01/15 20:01:10 (SAY) * You say: where is the bridge?\n"
    "2023/01/15 20:01:15 (SAY/EMT) * You smile.\n";

// The same evening as Bob hears it: Anna's "You tell Bob" is his "Anna tells you". Two shared
// lines differ by a second or two (20:00:08 against 20:00:09, 20:00:42 against 20:00:40), so
// matching them needs the tolerance, and the line with colour codes must match its plain copy.
const std::string bob_evening =
    "2023/01/15 20:00:02 (SYSTEM) * You have logged in.\n"
    "2023/01/15 20:00:05 (SAY) * Anna says: hello Bob\n"
    "2023/01/15 20:00:08 (SAY) * @{FF0A}You say: @{0F0A}hi Anna\n"
    "2023/01/15 20:00:20 (SAY/EMT) * Anna waves at Bob.\n"
    "2023/01/15 20:00:31 (TELL) * Anna tells you: meet me at the river\n"
    "2023/01/15 20:00:42 (TELL) * You tell Anna: on my way\n"
    "2023/01/15 20:01:00 (SHOUT) * Mira shouts: fresh bread here\n";

// Ten lines, from 9 + 7 with 6 shared. Of two copies the one told in the third person is kept with
// its own time, as "Bob says" at 20:00:09 from Anna's log; Mira's shout, the same in both, comes
// from the first log. The pairs teach that "say" becomes "says", which the bridge question then
// uses; "smile" has no pair, hence "Anna smile".
const std::string evening_merged =
    "2023/01/15 20:00:00 (SYSTEM/ZON) * You enter the market.\n"
    "2023/01/15 20:00:02 (SYSTEM) * You have logged in.\n"
    "2023/01/15 20:00:05 (SAY) * Anna says: hello Bob\n"
    "2023/01/15 20:00:09 (SAY) * Bob says: hi Anna\n"
    "2023/01/15 20:00:20 (SAY/EMT) * Anna waves at Bob.\n"
    "2023/01/15 20:00:31 (TELL) * Anna tells you: meet me at the river\n"
    "2023/01/15 20:00:40 (TELL) * Bob tells you: on my way\n"
    "2023/01/15 20:01:00 (SHOUT) * Mira shouts: fresh bread here\n"
    "2023/01/15 20:01:10 (SAY) * Anna says: where is the bridge?\n"
    "2023/01/15 20:01:15 (SAY/EMT) * Anna smile.\n";

// Bob's clock is three hours ahead of Anna's.
std::string three_hours_ahead(const std::string& log) {
  std::string shifted = log;
  // Steps from the start of one line to the start of the next. Each line must end in a line feed:
  // after a last line without one, find returns npos, npos + 1 wraps to 0 and the loop starts over
  // without end.
  for (std::size_t at = 0; at < shifted.size(); at = shifted.find('\n', at) + 1) {
    // The date and its space take columns 0 to 10, so the hour stands at 11 and 12. Writing 23
    // means three hours later only for lines of the hour 20. The length stays the same, so the
    // line ends do not move.
    shifted.replace(at + 11, 2, "23");
  }
  return shifted;
}

// Must stay below the strings it copies, because globals of one file are built in the order of
// their definition. In the French case the shared messages differ by -1, 1, -1 and 0 seconds, all
// within a second of the measured 0. Its system line at 21:00:06 is in both logs and is written
// twice: equal system lines of two characters are kept apart, while those of one character are
// merged. The offset given by hand moves 23:05:00 back three hours and on one second, to 20:05:01.
const std::vector<MergeCase> merge_cases = {
    {"ALogMergedWithItselfIsItself",
     {{"log_Anna.txt", anna_evening}, {"log_Anna.txt", anna_evening}},
     anna_evening,
     {{"Anna", 0, OffsetSource::reference, 9, 9, 0}, {"Anna", 0, OffsetSource::measured, 9, 0, 9}}},
    {"TwoOverlappingCopiesGiveTheirUnionEachLineOnce",
     {{"log_Anna_desktop.txt",
       "2023/01/15 20:00:00 (SAY) * You say: one\n"
       "2023/01/15 20:00:01 (SAY) * You say: two\n"
       "2023/01/15 20:00:02 (SAY) * You say: two\n"
       "2023/01/15 20:00:03 (SAY) * Bob says: three\n"},
      {"log_Anna_laptop.txt",
       "2023/01/15 20:00:01 (SAY) * You say: two\r\n"
       "2023/01/15 20:00:02 (SAY) * You say: two\r\n"
       "2023/01/15 20:00:03 (SAY) * Bob says: three\r\n"
       "2023/01/15 20:00:04 (SYSTEM) * You rest.\r\n"
       "2023/01/15 20:00:05 (SAY) * You say: four"}},
     "2023/01/15 20:00:00 (SAY) * You say: one\n"
     "2023/01/15 20:00:01 (SAY) * You say: two\n"
     "2023/01/15 20:00:02 (SAY) * You say: two\n"
     "2023/01/15 20:00:03 (SAY) * Bob says: three\n"
     "2023/01/15 20:00:04 (SYSTEM) * You rest.\n"
     "2023/01/15 20:00:05 (SAY) * You say: four",
     {{"Anna", 0, OffsetSource::reference, 4, 4, 0}, {"Anna", 0, OffsetSource::measured, 5, 2, 3}}},
    {"TwoComputersWithClocksAnHourApart",
     {{"log_Anna_desktop.txt",
       "2023/01/15 20:00:00 (SAY) * You say: one\n"
       "2023/01/15 20:00:01 (SAY) * Bob says: two\n"
       "2023/01/15 20:00:02 (SAY) * You say: three\n"},
      {"log_Anna_laptop.txt",
       "2023/01/15 21:00:00 (SAY) * You say: one\n"
       "2023/01/15 21:00:01 (SAY) * Bob says: two\n"
       "2023/01/15 21:00:02 (SAY) * You say: three\n"
       "2023/01/15 21:00:03 (SAY) * Bob says: four\n"
       "2023/01/15 21:00:04 (SAY) * You say: five\n"}},
     "2023/01/15 20:00:00 (SAY) * You say: one\n"
     "2023/01/15 20:00:01 (SAY) * Bob says: two\n"
     "2023/01/15 20:00:02 (SAY) * You say: three\n"
     "2023/01/15 20:00:03 (SAY) * Bob says: four\n"
     "2023/01/15 20:00:04 (SAY) * You say: five\n",
     {{"Anna", 0, OffsetSource::reference, 3, 3, 0},
      {"Anna", -3600, OffsetSource::measured, 5, 2, 3}}},
    {"AnEnglishEveningOfTwoCharacters",
     {{"log_Anna.txt", anna_evening}, {"log_Bob.txt", bob_evening}},
     evening_merged,
     {{"Anna", 0, OffsetSource::reference, 9, 6, 3}, {"Bob", 0, OffsetSource::measured, 7, 4, 3}}},
    {"AFrenchEveningOfTwoCharacters",
     {{"log_claire.txt",
       "2023/01/15 21:00:00 (SAY) * Vous dites : bonsoir Paul\n"
       "2023/01/15 21:00:04 (SAY) * Paul dit : bonsoir Claire\n"
       "2023/01/15 21:00:06 (SYSTEM) * Vous recevez 5 pièces.\n"
       "2023/01/15 21:00:09 (SAY) * Vous dites : on y va ?\n"
       "2023/01/15 21:00:12 (SAY/EMT) * Vous souriez à Paul.\n"
       "2023/01/15 21:00:15 (TELL) * Paul vous dit : à demain\n"},
      {"log_paul.txt",
       "2023/01/15 21:00:01 (SAY) * Claire dit : bonsoir Paul\n"
       "2023/01/15 21:00:03 (SAY) * Vous dites : bonsoir Claire\n"
       "2023/01/15 21:00:06 (SYSTEM) * Vous recevez 5 pièces.\n"
       "2023/01/15 21:00:13 (SAY/EMT) * Claire sourit à Paul.\n"
       "2023/01/15 21:00:15 (TELL) * Vous dites à Claire : à demain\n"}},
     "2023/01/15 21:00:01 (SAY) * Claire dit : bonsoir Paul\n"
     "2023/01/15 21:00:04 (SAY) * Paul dit : bonsoir Claire\n"
     "2023/01/15 21:00:06 (SYSTEM) * Vous recevez 5 pièces.\n"
     "2023/01/15 21:00:06 (SYSTEM) * Vous recevez 5 pièces.\n"
     "2023/01/15 21:00:09 (SAY) * Claire dit : on y va ?\n"
     "2023/01/15 21:00:13 (SAY/EMT) * Claire sourit à Paul.\n"
     "2023/01/15 21:00:15 (TELL) * Paul vous dit : à demain\n",
     {{"claire", 0, OffsetSource::reference, 6, 4, 2},
      {"paul", 0, OffsetSource::measured, 5, 3, 2}}},
    {"AGermanEveningOfTwoCharacters",
     {{"log_jonas.txt",
       "2023/01/15 22:00:00 (SAY) * Du sagst: hallo Mira\n"
       "2023/01/15 22:00:05 (SHOUT) * Zoé ruft: hallo Jonas\n"
       "2023/01/15 22:00:10 (SAY) * Du sagst: bis morgen\n"
       "2023/01/15 22:00:12 (SAY/EMT) * Du winkst Zoé zu.\n"
       "2023/01/15 22:00:15 (TELL) * Zoé flüstert dir: gute Nacht\n"},
      {"log_zoé.txt",
       "2023/01/15 22:00:02 (SAY) * Jonas sagt: hallo Mira\n"
       "2023/01/15 22:00:05 (SHOUT) * Du rufst: hallo Jonas\n"
       "2023/01/15 22:00:06 (SYSTEM/XP) * Du erhältst 10 Punkte.\n"
       "2023/01/15 22:00:07 (SHOUT) * Du rufst: wo bist du?\n"
       "2023/01/15 22:00:12 (SAY/EMT) * Jonas winkt Zoé zu.\n"
       "2023/01/15 22:00:14 (TELL) * Du flüsterst Jonas: gute Nacht\n"}},
     "2023/01/15 22:00:02 (SAY) * Jonas sagt: hallo Mira\n"
     "2023/01/15 22:00:05 (SHOUT) * Zoé ruft: hallo Jonas\n"
     "2023/01/15 22:00:06 (SYSTEM/XP) * Du erhältst 10 Punkte.\n"
     "2023/01/15 22:00:07 (SHOUT) * Zoé ruft: wo bist du?\n"
     "2023/01/15 22:00:10 (SAY) * Jonas sagt: bis morgen\n"
     "2023/01/15 22:00:12 (SAY/EMT) * Jonas winkt Zoé zu.\n"
     "2023/01/15 22:00:15 (TELL) * Zoé flüstert dir: gute Nacht\n",
     {{"jonas", 0, OffsetSource::reference, 5, 3, 2}, {"zoé", 0, OffsetSource::measured, 6, 4, 2}}},
    {"AThreeHourOffsetIsFoundAndApplied",
     {{"log_Anna.txt", anna_evening}, {"log_Bob.txt", three_hours_ahead(bob_evening)}},
     evening_merged,
     {{"Anna", 0, OffsetSource::reference, 9, 6, 3},
      {"Bob", -3 * 3600, OffsetSource::measured, 7, 4, 3}}},
    {"AnOffsetGivenByHandIsApplied",
     {{"log_Anna.txt",
       "2023/01/15 20:00:00 (SAY) * You say: anyone here?\n"
       "2023/01/15 20:10:00 (SAY) * You say: still waiting\n"},
      {"log_Bob.txt",
       "2023/01/15 23:05:00 (SAY) * You say: I am late\n"
       "2023/01/15 23:59:59 (SAY) * You say: good night\n",
       -3 * 3600 + 1}},
     "2023/01/15 20:00:00 (SAY) * Anna say: anyone here?\n"
     "2023/01/15 20:05:01 (SAY) * Bob say: I am late\n"
     "2023/01/15 20:10:00 (SAY) * Anna say: still waiting\n"
     "2023/01/15 21:00:00 (SAY) * Bob say: good night\n",
     {{"Anna", 0, OffsetSource::reference, 2, 2, 0},
      {"Bob", -3 * 3600 + 1, OffsetSource::given, 2, 2, 0}}},
    {"LinesOfALogKeepTheirOrderWhenItsClockGoesBack",
     {{"log_Anna_desktop.txt",
       "2023/03/26 02:58:00 (SAY) * You say: nearly three\n"
       "2023/03/26 02:59:00 (SAY) * Bob says: the clocks change tonight\n"
       "2023/03/26 02:00:00 (SAY) * You say: two again\n"
       "2023/03/26 02:01:00 (SAY) * Bob says: told you\n"},
      {"log_Anna_laptop.txt",
       "2023/03/26 02:59:00 (SAY) * Bob says: the clocks change tonight\n"
       "2023/03/26 02:00:00 (SAY) * You say: two again\n"
       "2023/03/26 02:01:00 (SAY) * Bob says: told you\n"
       "2023/03/26 02:05:00 (SAY) * You say: bed\n"}},
     "2023/03/26 02:58:00 (SAY) * You say: nearly three\n"
     "2023/03/26 02:59:00 (SAY) * Bob says: the clocks change tonight\n"
     "2023/03/26 02:00:00 (SAY) * You say: two again\n"
     "2023/03/26 02:01:00 (SAY) * Bob says: told you\n"
     "2023/03/26 02:05:00 (SAY) * You say: bed\n",
     {{"Anna", 0, OffsetSource::reference, 4, 4, 0}, {"Anna", 0, OffsetSource::measured, 4, 1, 3}}},
    {"ContinuationLinesGoWithTheLineTheyContinue",
     {{"log_Anna.txt",
       "a line before any timestamp\n"
       "2023/01/15 20:00:05 (SAY) * You say: a long story that goes on\n"
       "and on past the edge\n"
       "2023/01/15 20:00:20 (SAY) * You say: only Bob missed this\n"
       "and its second line\n"},
      {"log_Bob.txt",
       "2023/01/15 20:00:06 (SAY) * Anna says: a long story that goes on\n"
       "and on past the edge\n"
       "2023/01/15 20:00:10 (SAY) * You say: hm\n"
       "2023/01/15 20:00:30 (SAY) * You say: what?\n"}},
     "a line before any timestamp\n"
     "2023/01/15 20:00:06 (SAY) * Anna says: a long story that goes on\n"
     "and on past the edge\n"
     "2023/01/15 20:00:10 (SAY) * Bob says: hm\n"
     "2023/01/15 20:00:20 (SAY) * Anna says: only Bob missed this\n"
     "and its second line\n"
     "2023/01/15 20:00:30 (SAY) * Bob says: what?\n",
     {{"Anna", 0, OffsetSource::reference, 5, 3, 2},
      {"Bob", 0, OffsetSource::too_few_shared, 4, 4, 0}}},
    {"LogsThatShareNoMessageKeepTheirOwnClocks",
     {{"log_Anna.txt", "2023/01/15 20:00:00 (SAY) * Mira says: hello\n"},
      {"log_Bob.txt",
       "2023/01/15 19:00:00 (SAY) * Carl says: earlier\n"
       "2023/01/15 21:00:00 (SAY) * Carl says: later\n"}},
     "2023/01/15 19:00:00 (SAY) * Carl says: earlier\n"
     "2023/01/15 20:00:00 (SAY) * Mira says: hello\n"
     "2023/01/15 21:00:00 (SAY) * Carl says: later\n",
     {{"Anna", 0, OffsetSource::reference, 1, 1, 0},
      {"Bob", 0, OffsetSource::too_few_shared, 2, 2, 0}}},
    {"ThreeLogsOfTwoCharactersAtOnce",
     {{"log_Anna_desktop.txt",
       "2023/01/15 20:00:05 (SAY) * You say: hello Bob\n"
       "2023/01/15 20:00:09 (SAY) * Bob says: hi Anna\n"},
      {"log_Anna_laptop.txt",
       "2023/01/15 20:00:09 (SAY) * Bob says: hi Anna\n"
       "2023/01/15 20:00:12 (SYSTEM) * You rest.\n"
       "2023/01/15 20:00:30 (SAY) * You say: bye\n"},
      {"log_Bob.txt",
       "2023/01/15 20:00:06 (SAY) * Anna says: hello Bob\n"
       "2023/01/15 20:00:08 (SAY) * You say: hi Anna\n"
       "2023/01/15 20:00:12 (SYSTEM) * You rest.\n"}},
     "2023/01/15 20:00:06 (SAY) * Anna says: hello Bob\n"
     "2023/01/15 20:00:09 (SAY) * Bob says: hi Anna\n"
     "2023/01/15 20:00:12 (SYSTEM) * You rest.\n"
     "2023/01/15 20:00:12 (SYSTEM) * You rest.\n"
     "2023/01/15 20:00:30 (SAY) * Anna says: bye\n",
     {{"Anna", 0, OffsetSource::reference, 2, 1, 1},
      {"Anna", 0, OffsetSource::too_few_shared, 3, 2, 1},
      {"Bob", 0, OffsetSource::too_few_shared, 3, 2, 1}}},
};

// Holds nothing but the parameter; each test makes its own folder, so the cases share no files.
class Merge : public testing::TestWithParam<MergeCase> {};

TEST_P(Merge, WritesEachLineOnceInTimeOrder) {
  const MergeCase& c = GetParam();
  test::TempDir dir;
  // A file name listed twice is written only once, so merging a log with itself reads one file two
  // times.
  const test::MergeOutcome outcome = test::merge_files(dir, c.logs);
  // GoogleTest evaluates the message only when the check fails, so a good run never reads error.
  ASSERT_TRUE(outcome.result.run.ok()) << outcome.result.run.error->what();
  EXPECT_EQ(outcome.output, test::as_written(c.merged));
  // Has to stop the test on a mismatch, because the loop below indexes the report by the size of
  // told.
  ASSERT_EQ(outcome.result.logs.size(), c.told.size());
  for (std::size_t log = 0; log < c.told.size(); ++log) {
    const MergeLogReport& report = outcome.result.logs[log];
    const Told& told = c.told[log];
    // The name is spelled as in the file name: log_claire.txt gives "claire", while the merged
    // lines say "Claire".
    EXPECT_EQ(report.character, told.character) << log;
    EXPECT_EQ(report.offset, told.offset) << log;
    // Checked beside the offset because 0 alone says little: it may be the reference's own, a
    // measured agreement or what is left when too few messages are shared.
    EXPECT_EQ(report.source, told.source) << log;
    EXPECT_EQ(report.lines_read, told.read) << log;
    EXPECT_EQ(report.lines_written, told.written) << log;
    EXPECT_EQ(report.duplicates_dropped, told.dropped) << log;
  }
}

// The lambda names each test after its row instead of its index, so a failure shows at once which
// case it was.
INSTANTIATE_TEST_SUITE_P(Cases, Merge, testing::ValuesIn(merge_cases),
                         [](const auto& row) { return row.param.name; });

// Two characters' copies of one message match only within the tolerance: the same
// words said again a minute later are another message.
TEST(MergeTolerance, CopiesFurtherApartThanTheToleranceAreTwoMessages) {
  test::TempDir dir;
  // Anna's two lines lie 5 and 55 seconds from Bob's, so a tolerance below 55 cannot match the
  // later one. Bob's clock is not shifted in either round: his line keeps 20:00:05.
  MergeRequest request =
      test::write_logs(dir, {{"log_Anna.txt",
                              "2023/01/15 20:00:00 (SAY) * You say: again\n"
                              "2023/01/15 20:01:00 (SAY) * You say: again\n"},
                             {"log_Bob.txt", "2023/01/15 20:00:05 (SAY) * Anna says: again\n"}});
  struct Case {
    // Seconds that two copies may lie apart, with the bound included, as the row with 5 shows.
    std::int64_t tolerance;
    std::string merged;
  };
  // At 3 the copies stay two messages and no pair teaches the verb, so Anna's own lines read "Anna
  // say". At 5 the first pair becomes Bob's third-person copy, and the verb learned from it turns
  // the later line into "Anna says" as well.
  const std::vector<Case> cases = {
      {3,
       "2023/01/15 20:00:00 (SAY) * Anna say: again\n"
       "2023/01/15 20:00:05 (SAY) * Anna says: again\n"
       "2023/01/15 20:01:00 (SAY) * Anna say: again\n"},
      {5,
       "2023/01/15 20:00:05 (SAY) * Anna says: again\n"
       "2023/01/15 20:01:00 (SAY) * Anna says: again\n"},
  };
  for (const Case& c : cases) {
    // Nothing else in the request changes and both rounds read the same two files, so a difference
    // in the output comes from the tolerance alone.
    request.tolerance_seconds = c.tolerance;
    const MergeResult result = merge_logs(request, dir / "merged.txt");
    ASSERT_TRUE(result.run.ok()) << result.run.error->what();
    EXPECT_EQ(test::read_file(dir / "merged.txt"), test::as_written(c.merged)) << c.tolerance;
    // Removed so that what the next round reads back can only be its own output.
    std::filesystem::remove(dir / "merged.txt");
  }
}

}  // namespace
}  // namespace vorlen
