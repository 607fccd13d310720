// A log followed while a writer changes it the ways a game, a crash and a backup
// script do: lines split across writes, CR LF, a long line, the log replaced,
// truncated, removed and created again. The follower runs on a thread of its own and
// the test waits for what it must write, never for a time.

#include "follow/log_follower.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/file_error.h"
#include "support/line_ends.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

// Long enough never to pass on a loaded machine: a wait that gives up means the line
// never came.
constexpr auto long_wait = std::chrono::seconds(60);

// A line of the game's log as it stands in the file; cleaned, it is just the text.
std::string said(const std::string& text) {
  return "2023/01/15 21:00:00 (SAY) * " + text;
}

class RecordingSink : public FollowSink {
 public:
  void write(std::string_view text) override {
    const std::lock_guard lock(mutex_);
    out_.append(text);
    changed_.notify_all();
  }
  void note(const std::string& message) override {
    const std::lock_guard lock(mutex_);
    notes_.push_back(message);
    changed_.notify_all();
  }
  bool stopped() override { return stop_; }
  void following() override {
    const std::lock_guard lock(mutex_);
    following_ = true;
    changed_.notify_all();
  }

  void stop() { stop_ = true; }
  // What was written once it equals expected, or after a long wait.
  std::string out_once(const std::string& expected) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, long_wait, [&] { return out_ == expected; });
    return out_;
  }
  // Whether the log is open, once it is, or after a long wait.
  bool following_once() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, long_wait, [&] { return following_; });
  }
  std::size_t notes_once(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, long_wait, [&] { return notes_.size() >= count; });
    return notes_.size();
  }
  std::vector<std::string> notes() {
    const std::lock_guard lock(mutex_);
    return notes_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string out_;
  std::vector<std::string> notes_;
  bool following_ = false;
  std::atomic<bool> stop_{false};
};

// follow_log on a thread of its own, stopped and joined when it goes.
class Following {
 public:
  explicit Following(FollowOptions options) : options_(std::move(options)) {
    thread_ = std::thread([this] {
      try {
        follow_log(options_, sink, watcher_);
      } catch (const FileError& failure) {
        error = failure.what();
        sink.stop();
      }
    });
  }
  ~Following() { stop(); }
  void stop() {
    if (!thread_.joinable()) return;
    sink.stop();
    watcher_.wake();
    thread_.join();
  }

  RecordingSink sink;
  std::optional<std::string> error;  // set on the thread, read after stop()

 private:
  FollowOptions options_;
  platform::FolderWatcher watcher_;
  std::thread thread_;
};

void append(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// Replaces a file by a rename onto it, as a backup script does. On Windows a rename
// onto a file that another program has open fails; the follower opens the log only for
// its reads, so one of a few tries gets through, as a backup tool's retries do. A log
// held open while the follower waits fails them all.
void replace_by_rename(const fs::path& from, const fs::path& to) {
  for (int tries = 1;; ++tries) {
    try {
      platform::replace_file(from, to);
      return;
    } catch (const FileError&) {
      if (!platform::open_files_block_replacing || tries == 100) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
}

enum class Change { append, replace, truncate, remove, create };

struct Step {
  Change change;
  std::string bytes;
  // What the output holds once the change is taken up; nothing: go on at once.
  std::optional<std::string> out;
  std::size_t notes = 0;  // the notes to wait for first (removed: no output to wait for)
};

struct FollowCase {
  const char* name;
  std::string log;  // what the log holds at the start
  bool from_start;
  std::vector<Step> steps;
  std::size_t notes;  // said on standard error: replaced, truncated, removed, created
};

void make(const fs::path& log, const Step& step) {
  switch (step.change) {
    case Change::append:
      append(log, step.bytes);
      return;
    case Change::replace: {
      const fs::path other = log.parent_path() / "new.txt";
      test::write_file(other, step.bytes);
      replace_by_rename(other, log);
      return;
    }
    case Change::truncate:
    case Change::create:
      test::write_file(log, step.bytes);
      return;
    case Change::remove:
      fs::remove(log);
      return;
  }
}

class FollowedLog : public testing::TestWithParam<FollowCase> {};

TEST_P(FollowedLog, WritesEachLineOnceWhole) {
  const FollowCase& c = GetParam();
  test::TempDir dir;
  const fs::path log = dir / "log_Anna.txt";
  test::write_file(log, c.log);
  FollowOptions options;
  options.log = log;
  options.from_start = c.from_start;
  Following following(options);
  ASSERT_TRUE(following.sink.following_once());
  for (std::size_t at = 0; at < c.steps.size(); ++at) {
    const Step& step = c.steps[at];
    make(log, step);
    if (step.notes > 0) {
      EXPECT_GE(following.sink.notes_once(step.notes), step.notes) << "step " << at;
    }
    if (step.out) {
      const std::string expected = test::as_written(*step.out);
      const std::string out = following.sink.out_once(expected);
      // The long lines are too long to print.
      ASSERT_TRUE(out == expected) << "step " << at << ": " << out.size() << " bytes, not "
                                   << expected.size() << ": " << out.substr(0, 100);
    }
  }
  following.stop();
  EXPECT_FALSE(following.error) << *following.error;
  EXPECT_EQ(following.sink.notes().size(), c.notes);
}

// Where the follower cannot hold the log open while it waits (Windows), what the old
// file got after the follower last read it is gone with it: there, the test lets the
// follower read the old file before replacing it.
std::optional<std::string> read_before_replaced(const std::string& out) {
  if (platform::open_files_block_replacing) return out;
  return std::nullopt;
}

const std::string long_text(300 * 1024, 'w');

INSTANTIATE_TEST_SUITE_P(
    Writers, FollowedLog,
    testing::Values(
        FollowCase{"StartsAtTheEndAndWaitsForLineEnds",
                   said("old") + "\n",
                   false,
                   {{Change::append, said("one") + "\n" + said("tw"), "one\n"},
                    {Change::append, "o", std::nullopt},
                    {Change::append, "\n", "one\ntwo\n"}},
                   0},
        FollowCase{"FromStartCleansWhatIsThereFirst",
                   said("old") + "\n",
                   true,
                   {{Change::append, said("new") + "\n", "old\nnew\n"}},
                   0},
        FollowCase{"AnUnfinishedLastLineAtTheStartShowsWhole",
                   said("old") + "\n" + said("par"),
                   false,
                   {{Change::append, "tial\n", "partial\n"}},
                   0},
        FollowCase{
            "CrLfEndsOneLineEvenWhenCutBetweenWrites",
            said("old") + "\r",
            false,
            {{Change::append, "\n" + said("one") + "\r\n" + said("two") + "\r", "one\ntwo\n"},
             {Change::append, "\n" + said("three") + "\r\n", "one\ntwo\nthree\n"}},
            0},
        FollowCase{"ALineLongerThanTheReadBuffer",
                   "",
                   false,
                   {{Change::append, said(long_text.substr(0, 100000)), std::nullopt},
                    {Change::append, long_text.substr(100000, 150000), std::nullopt},
                    {Change::append, long_text.substr(250000) + "\n" + said("next") + "\n",
                     long_text + "\nnext\n"}},
                   0},
        FollowCase{"ReplacedAfterItsLastWritesLosesNone",
                   "",
                   false,
                   {{Change::append, said("one") + "\n", "one\n"},
                    {Change::append, said("two") + "\n", read_before_replaced("one\ntwo\n")},
                    {Change::replace, said("three") + "\n" + said("fo"), "one\ntwo\nthree\n"},
                    {Change::append, "ur\n", "one\ntwo\nthree\nfour\n"}},
                   1},
        FollowCase{"AnUnfinishedLineOfAReplacedLogIsWrittenWhole",
                   "",
                   false,
                   {{Change::append, said("one") + "\n" + said("half"), "one\n"},
                    {Change::replace, said("two") + "\n", "one\nhalf\ntwo\n"}},
                   1},
        FollowCase{"TruncatedGoesOnFromTheStart",
                   "",
                   false,
                   {{Change::append, said("one") + "\n" + said("two") + "\n", "one\ntwo\n"},
                    {Change::truncate, said("x") + "\n", "one\ntwo\nx\n"},
                    {Change::append, said("y") + "\n", "one\ntwo\nx\ny\n"}},
                   1},
        FollowCase{"RemovedAndCreatedAgain",
                   "",
                   false,
                   {{Change::append, said("one") + "\n", "one\n"},
                    {Change::remove, "", std::nullopt, 1},
                    {Change::create, said("two") + "\n", "one\ntwo\n", 2}},
                   2}),
    [](const testing::TestParamInfo<FollowCase>& row) { return row.param.name; });

// What following a new log writes for the lines appended to it, cleaned with the options.
std::string followed(CleaningOptions cleaning, const std::string& lines,
                     const std::string& expected) {
  test::TempDir dir;
  FollowOptions options;
  options.log = dir / "log_Anna.txt";
  options.cleaning = std::move(cleaning);
  test::write_file(options.log, "");
  Following following(options);
  if (!following.sink.following_once()) return "<not following>";
  append(options.log, lines);
  return following.sink.out_once(expected);
}

TEST(FollowLog, TheSceneAndTheFormatApply) {
  CleaningOptions cleaning;
  cleaning.scene.contains = {"tea"};
  cleaning.output.format = OutputFormat::bbcode;
  const std::string expected = test::as_written("Tea & cake\ntea again\n");
  EXPECT_EQ(followed(cleaning,
                     said("coffee") + "\n" + said("Tea & cake") + "\n" + said("water") + "\n" +
                         said("tea again") + "\n",
                     expected),
            expected);
}

// The rest of a message, written as the game writes a message that holds a line
// break, goes with its first line, and is its speaker's.
TEST(FollowLog, TheRestOfAMessageGoesWithItsFirstLine) {
  const std::string lines = said("Ann says: one") + "\nand two\n" +
                            "2023/01/15 21:00:01 (TELL) * Bob tells you: psst\n" +
                            "rest of the tell (SAY)\n" + said("Ann says: three") + "\n  and four\n";
  CleaningOptions cleaning = CleaningOptions::initial();
  const std::string text = test::as_written("Ann says: one\nand two\nAnn says: three\nand four\n");
  EXPECT_EQ(followed(cleaning, lines, text), text);
  cleaning.output.format = OutputFormat::bbcode;
  cleaning.output.speakers = SpeakerStyle::color;
  const std::string ann = "[color=#E03030]";  // the first speaker's colour
  const std::string coloured =
      test::as_written(ann + "Ann[/color] says: one\n" + ann + "and two[/color]\n" + ann +
                       "Ann[/color] says: three\n" + ann + "and four[/color]\n");
  EXPECT_EQ(followed(cleaning, lines, coloured), coloured);
}

TEST(FollowLog, OtherSpeakersNamesAreHidden) {
  CleaningOptions cleaning;
  cleaning.names.anonymise = true;
  cleaning.names.aliases = {{"Cy", "the baker"}};
  const std::string expected = test::as_written(
      "Player 1 says: hello the baker\nthe baker says: hi Player 1\nPlayer 2 says: Player 1?\n");
  EXPECT_EQ(followed(cleaning,
                     said("Bob says: hello Cy") + "\n" + said("Cy says: hi Bob") + "\n" +
                         said("Dora says: Bob?") + "\n",
                     expected),
            expected);
}

TEST(FollowLog, AMissingLogIsAnErrorUnlessWaitedFor) {
  test::TempDir dir;
  FollowOptions options;
  options.log = dir / "log_Anna.txt";
  RecordingSink sink;
  platform::FolderWatcher watcher;
  EXPECT_THROW(follow_log(options, sink, watcher), FileError);

  options.wait_for_log = true;
  Following following(options);
  EXPECT_EQ(following.sink.notes_once(1), 1U);
  append(options.log, said("first") + "\n");
  const std::string expected = test::as_written("first\n");
  EXPECT_EQ(following.sink.out_once(expected), expected);  // a new log is read whole
  following.stop();
  EXPECT_EQ(following.sink.notes().size(), 1U);  // said once
}

TEST(FollowLog, TheOutputItselfIsNeverFollowed) {
  test::TempDir dir;
  const fs::path log = dir / "log_Anna.txt";
  test::write_file(log, said("one") + "\n");
  FollowOptions options;
  options.log = log;
  options.output = platform::file_identity(log);
  RecordingSink sink;
  platform::FolderWatcher watcher;
  try {
    follow_log(options, sink, watcher);
    ADD_FAILURE() << "the output was followed";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("output file itself"), std::string::npos);
  }
}

}  // namespace
}  // namespace vorlen
