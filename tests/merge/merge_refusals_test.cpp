// Logs and outputs a merge refuses, each with a message that names the file and the
// reason, and nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "merge_fixture.h"
#include "support/line_ends.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::LogFile;

// A valid log that stands first in each refused case, so that the refusal must come from the
// second file.
const std::string anna_log =
    "2023/01/15 20:00:00 (SAY) * You say: hello\n"
    "2023/01/15 20:00:05 (SAY) * Bob says: hi\n";

struct RefusedCase {
  std::string name;
  std::vector<LogFile> logs;
  // Only the last part of the path, since the folder is a temporary one: missing/log_Bob.txt is
  // expected as log_Bob.txt.
  std::string file;    // the file the message names
  std::string reason;  // part of the message
};

class MergeRefusal : public testing::TestWithParam<RefusedCase> {};

TEST_P(MergeRefusal, NamesTheFileAndWritesNothing) {
  const RefusedCase& c = GetParam();
  test::TempDir dir;
  // Made before merge_files, which writes a log only where nothing exists yet: the folder stays in
  // place and the merge meets a directory. Cases that do not list it are not affected.
  fs::create_directory(dir / "log_Folder");
  const test::MergeOutcome outcome = test::merge_files(dir, c.logs);
  EXPECT_EQ(outcome.result.run.end, CleanEnd::failed);
  // Stops the test before the lines below read error, which would be undefined if it held nothing.
  ASSERT_TRUE(outcome.result.run.error.has_value());
  EXPECT_EQ(fs::path(outcome.result.run.error->path()).filename().string(), c.file);
  EXPECT_NE(std::string(outcome.result.run.error->what()).find(c.reason), std::string::npos)
      << outcome.result.run.error->what();
  // merge_files gives this word only when merged.txt does not exist, so even an empty file left
  // behind would fail here.
  EXPECT_EQ(outcome.output, "(none)");
}

// The missing log has false as its last field, so it is never written. The binary one needs its
// length of 16: made from the bare literal, the string would end at the first NUL and hold none.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeRefusal,
    testing::Values(
        RefusedCase{"AMissingLog",
                    {{"log_Anna.txt", anna_log}, {"missing/log_Bob.txt", "", std::nullopt, false}},
                    "log_Bob.txt",
                    "cannot open for reading"},
        RefusedCase{"AFolder",
                    {{"log_Anna.txt", anna_log}, {"log_Folder", ""}},
                    "log_Folder",
                    "is a directory"},
        RefusedCase{"ABinaryFile",
                    {{"log_Anna.txt", anna_log},
                     {"log_Bob.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)}},
                    "log_Bob.png",
                    "holds NUL bytes"},
        RefusedCase{"ATextThatIsNoLog",
                    {{"log_Anna.txt", anna_log}, {"log_Bob.txt", "dear diary,\ntoday...\n"}},
                    "log_Bob.txt",
                    "does not look like a chat log"}),
    [](const auto& row) { return row.param.name; });

TEST(MergeRefusal, AnEmptyLogIsMergedAsNoLines) {
  test::TempDir dir;
  const test::MergeOutcome outcome =
      test::merge_files(dir, {{"log_Anna.txt", anna_log}, {"log_Bob.txt", ""}});
  ASSERT_TRUE(outcome.result.run.ok());
  // Anna's lines keep "You": another character's log without lines does not turn them into the
  // third person.
  EXPECT_EQ(outcome.output, test::as_written(anna_log));
  EXPECT_EQ(outcome.result.logs[1].lines_read, 0U);
  // An empty first log is no reference: the second is.
  fs::remove(dir / "merged.txt");
  // Uses the same folder again, so both logs are already there and only their order changes.
  const test::MergeOutcome first_empty =
      test::merge_files(dir, {{"log_Bob.txt", ""}, {"log_Anna.txt", anna_log}});
  ASSERT_TRUE(first_empty.result.run.ok());
  EXPECT_EQ(first_empty.result.logs[1].source, OffsetSource::reference);
  EXPECT_EQ(first_empty.output, test::as_written(anna_log));
  // Logs that are all empty make an empty log, on the first one's clock.
  fs::remove(dir / "merged.txt");
  const test::MergeOutcome all_empty =
      test::merge_files(dir, {{"log_Mira.txt", ""}, {"log_Carl.txt", ""}});
  ASSERT_TRUE(all_empty.result.run.ok());
  // Empty rather than "(none)", which shows that the file was created.
  EXPECT_EQ(all_empty.output, "");
  EXPECT_EQ(all_empty.result.reference_log, 0U);
  EXPECT_EQ(all_empty.result.logs[0].source, OffsetSource::reference);
}

TEST(MergeRefusal, AnOutputThatIsALogOrARawLogIsLeftAsItIs) {
  test::TempDir dir;
  MergeRequest request = test::write_logs(
      dir,
      {{"log_Anna.txt", anna_log}, {"log_Bob.txt", "2023/01/15 20:00:01 (SAY) * You say: hi\n"}});
  // An output that is also an input ends as failed, with an error to read; the existing raw log
  // below ends as declined.
  const MergeResult onto_input = merge_logs(request, dir / "log_Bob.txt");
  EXPECT_EQ(onto_input.run.end, CleanEnd::failed);
  EXPECT_NE(std::string(onto_input.run.error->what()).find("is one of the logs"),
            std::string::npos);
  test::write_file(dir / "old.txt", anna_log);
  const MergeResult onto_raw = merge_logs(request, dir / "old.txt");
  EXPECT_EQ(onto_raw.run.end, CleanEnd::declined);
  EXPECT_EQ(test::read_file(dir / "old.txt"), anna_log);
  EXPECT_EQ(test::read_file(dir / "log_Bob.txt"), "2023/01/15 20:00:01 (SAY) * You say: hi\n");
  // The two logs and old.txt: neither attempt left another file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

}  // namespace
}  // namespace vorlen
