// What a cleaning run leaves when it fails, is stopped, or meets an output that must
// not be replaced: the previous output byte for byte, and no other file.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <set>
#include <string>

#include "cleaning/clean_file.h"
#include "support/line_ends.h"
#include "support/log_lines.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

using test::TS;
const std::string raw_line = TS + "(SAY) * You say: hello\n";
// Differs from what raw_line is cleaned to, so an output that was replaced cannot pass for an
// untouched one.
const std::string previous_output = "You say: an earlier result\n";

std::set<fs::path> listing(const fs::path& dir) {
  std::set<fs::path> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// Gives the text, then fails with what fail() throws once limit bytes are given.
template <typename Fail>
class FailingSource final : public ByteSource {
 public:
  FailingSource(std::string text, std::size_t limit, Fail fail)
      : text_(std::move(text)), limit_(limit), fail_(fail) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    // The failure comes on the read after the limit is reached, so the bytes before it have all
    // been handed over. With a limit of 1000 and a capacity of 600, the reads give 600 and 400
    // bytes and the third one throws.
    if (position_ >= limit_) fail_();
    // The smallest of three bounds: the room in the buffer, the bytes left before the limit and
    // the bytes left in the text.
    const std::size_t count = std::min({capacity, limit_ - position_, text_.size() - position_});
    text_.copy(buffer, count, position_);
    position_ += count;
    return count;
  }

 private:
  std::string text_;
  std::size_t limit_;
  Fail fail_;
  std::size_t position_ = 0;
};

// Each test starts with an earlier result at the output path. The failing and cancelled runs take
// a listing of the folder first and compare it afterwards, which also finds a temporary file left
// behind.
class CleanFileSafety : public testing::Test {
 protected:
  TempDir dir;
  fs::path output = dir / "out.txt";
  CleaningOptions options = CleaningOptions::initial();
  std::string big_log;

  void SetUp() override {
    // Long enough that the blocks a run reads ahead end well before its middle.
    for (int i = 0; i < 400000; ++i) big_log += raw_line;
    write_file(output, previous_output);
  }

  // The output as it was and nothing else in the folder.
  void expect_output_untouched(const std::set<fs::path>& before) {
    EXPECT_EQ(read_file(output), previous_output);
    EXPECT_EQ(listing(dir.path()), before);
  }

  template <typename Fail>
  CleanResult clean_failing(std::size_t limit, Fail fail) {
    FailingSource source(big_log, limit, fail);
    return clean_source({source, "in.txt", std::nullopt, big_log.size()}, output, options);
  }
};

TEST_F(CleanFileSafety, InputReadErrorHalfwayLeavesThePreviousOutput) {
  const auto before = listing(dir.path());
  // Half of the log is delivered before the error, so lines have been counted by then. The counts
  // of a failed run are kept in its result, as the check for more than 0 shows.
  const CleanResult result =
      clean_failing(big_log.size() / 2, [] { throw FileError("in.txt", "cannot read: I/O"); });
  ASSERT_EQ(result.end, CleanEnd::failed);
  EXPECT_EQ(result.error->what(), std::string("in.txt: cannot read: I/O"));
  EXPECT_GT(result.counts.orig_lines, 0u);
  expect_output_untouched(before);
}

TEST_F(CleanFileSafety, MemoryExhaustedIsAFailureNamingTheInput) {
  const auto before = listing(dir.path());
  // The exception is thrown inside the source's read() and must come back as a result, not leave
  // clean_source(). bad_alloc carries no file name, so the path is the name given along with the
  // source.
  const CleanResult result = clean_failing(1000, [] { throw std::bad_alloc(); });
  ASSERT_EQ(result.end, CleanEnd::failed);
  EXPECT_EQ(result.error->path(), "in.txt");
  EXPECT_NE(result.error->reason().find("not enough memory"), std::string::npos);
  expect_output_untouched(before);
}

TEST_F(CleanFileSafety, AnyOtherExceptionIsAFailureNamingTheInput) {
  const auto before = listing(dir.path());
  // An exception that is not a FileError keeps its own text as the reason, with the input's name
  // put before it.
  const CleanResult result = clean_failing(1000, [] { throw std::runtime_error("odd"); });
  ASSERT_EQ(result.end, CleanEnd::failed);
  EXPECT_EQ(result.error->what(), std::string("in.txt: odd"));
  expect_output_untouched(before);
}

// Stops between blocks of lines once asked; the output stays, and the progress reports said
// how far the run got in bytes of the input's size.
TEST_F(CleanFileSafety, CancelStopsTheRunAndKeepsThePreviousOutput) {
  struct Stopper : CleanRunObserver {
    std::vector<CleanProgress> reports;
    void progress(const CleanProgress& progress) override { reports.push_back(progress); }
    // Asks for the stop as soon as one report has come in. That exactly one report is found
    // afterwards shows that the run did not carry on to the next.
    bool cancelled() override { return !reports.empty(); }
  } stopper;
  write_file(dir / "in.txt", big_log);
  const auto before = listing(dir.path());
  const CleanResult result = clean_file(dir / "in.txt", output, options, &stopper);
  EXPECT_EQ(result.end, CleanEnd::cancelled);
  EXPECT_FALSE(result.error);
  ASSERT_EQ(stopper.reports.size(), 1u);
  const CleanProgress& report = stopper.reports[0];
  // Reported once the lines read pass 65,536, whole blocks of lines at a time.
  EXPECT_GE(report.counts.orig_lines, 1u << 16);
  // The log has 400,000 lines, so this bound puts the stop in its first quarter.
  EXPECT_LT(report.counts.orig_lines, 100000u);
  EXPECT_EQ(report.input_size, big_log.size());
  // Each line of this log is raw_line, so the product is the size of the lines counted so far. The
  // bytes read may be more, because blocks are read ahead of the counting.
  EXPECT_GE(report.bytes_read, report.counts.orig_lines * raw_line.size());
  EXPECT_LE(report.bytes_read, big_log.size());
  expect_output_untouched(before);
}

TEST_F(CleanFileSafety, RawLogOutputIsKeptUnlessTheObserverSaysReplace) {
  struct Asker : CleanRunObserver {
    bool answer = false;
    std::vector<fs::path> asked;
    bool replace_raw_log(const fs::path& output) override {
      asked.push_back(output);
      return answer;
    }
  } asker;
  write_file(dir / "in.txt", raw_line);
  // The empty first line checks that a raw log is still recognised when its timestamp does not
  // come at the very start.
  write_file(output, "\n" + raw_line);
  // Without an observer there is no one to ask, and the answer is taken as no.
  EXPECT_EQ(clean_file(dir / "in.txt", output, options).end, CleanEnd::declined);
  EXPECT_EQ(clean_file(dir / "in.txt", output, options, &asker).end, CleanEnd::declined);
  // One question for two runs, as the first had no observer.
  EXPECT_EQ(asker.asked, std::vector<fs::path>{output});
  EXPECT_EQ(read_file(output), "\n" + raw_line);
  asker.answer = true;
  EXPECT_TRUE(clean_file(dir / "in.txt", output, options, &asker).ok());
  EXPECT_EQ(read_file(output), test::as_written("You say: hello\n"));
}

// The reported mistake: the arguments of a second run swapped.
TEST_F(CleanFileSafety, SwappedArgumentsLeaveTheLogAsItWas) {
  const fs::path log = dir / "log_Anna.txt";
  write_file(log, big_log);
  ASSERT_TRUE(clean_file(log, output, options).ok());
  // The first run's result is a readable input, so nothing but the raw log found at the output
  // path stops this run.
  const CleanResult swapped = clean_file(output, log, options);
  EXPECT_EQ(swapped.end, CleanEnd::declined);
  EXPECT_EQ(read_file(log), big_log);
}

TEST_F(CleanFileSafety, ALinkedOutputReplacesTheFileItPointsTo) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic links, which MinGW's std::filesystem cannot make";
#endif
  fs::create_directory(dir / "real");
  write_file(dir / "real" / "target.txt", previous_output);
  // A relative target counts from the folder of the link, not from the working directory, so the
  // run has to resolve it from there.
  fs::create_symlink("real/target.txt", dir / "link.txt");
  write_file(dir / "in.txt", raw_line);
  ASSERT_TRUE(clean_file(dir / "in.txt", dir / "link.txt", options).ok());
  // Renaming a finished file onto the link's own path would put a plain file in place of the link
  // and leave the target old.
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(read_file(dir / "real" / "target.txt"), "You say: hello\n");
  // No temporary file may stay beside the target either, in a folder other than the link's.
  EXPECT_EQ(listing(dir / "real"), std::set<fs::path>{"target.txt"});
}

TEST_F(CleanFileSafety, PermissionBitsOfThePreviousOutputAreKept) {
#ifdef _WIN32
  GTEST_SKIP() << "checks POSIX permission bits";
#endif
  write_file(dir / "in.txt", raw_line);
  // With the common umask of 022 a new file gets 0644, which is none of these three, so bits that
  // were not carried over show up. Each round replaces the output of the round before.
  for (const fs::perms bits : {fs::perms(0600), fs::perms(0640), fs::perms(0604)}) {
    fs::permissions(output, bits);
    ASSERT_TRUE(clean_file(dir / "in.txt", output, options).ok());
    EXPECT_EQ(fs::status(output).permissions(), bits);
  }
}

TEST_F(CleanFileSafety, ANewOutputGetsTheUsualBitsAndNoTemporaryFileStays) {
  write_file(dir / "in.txt", raw_line);
  // Written in the ordinary way to show which bits the umask of this process leaves, so the test
  // need not assume a value. An output that kept the tighter bits of a private temporary file
  // would differ from it.
  write_file(dir / "usual.txt", "");
  ASSERT_TRUE(clean_file(dir / "in.txt", dir / "new.txt", options).ok());
  EXPECT_EQ(fs::status(dir / "new.txt").permissions(), fs::status(dir / "usual.txt").permissions());
  EXPECT_EQ(listing(dir.path()), (std::set<fs::path>{"in.txt", "new.txt", "out.txt", "usual.txt"}));
}

}  // namespace
}  // namespace vorlen
