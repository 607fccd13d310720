// Lines the organiser cannot file by day go to the manual-check file, a file that
// cannot be read to its end is reported with what was filed from it, and the run
// goes on with everything else.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "organise/log_organiser.h"
#include "organiser_fixture.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using test::file_tree;
using test::FileTree;

class OrganiseFaults : public test::OrganiserTest {};

#ifdef _WIN32
constexpr std::size_t name_max = 255;  // NTFS, in UTF-16 code units
#else
constexpr std::size_t name_max = NAME_MAX;
#endif

TEST_F(OrganiseFaults, ADateTooLongForAFileNameGoesToTheManualCheckFile) {
#ifdef _WIN32
  GTEST_SKIP() << "walks a path past 260 characters with std::filesystem";
#endif
  // "log_bob_" Y "_01_15.log": the longest year that still gives a file name.
  const std::string longest(name_max - std::string("log_bob__01_15.log").size(), '7');
  const std::string too_long = longest + "7";
  log("log_bob_1.txt", "2023/01/15 a\n" + too_long + "/01/15 b\nc\n" + longest + "/01/15 d\n");
  log("more/log_ann_1.txt", "2023/01/15 ann\n");
  const OrganiseResult result = organise();
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.done.lines, 5u);
  EXPECT_EQ(file_tree(out), (FileTree{{"log_bob_manual_check.log", too_long + "/01/15 b\n"},
                                      {"bob/2023/01/log_bob_2023_01_15.log", "2023/01/15 a\nc\n"},
                                      {"bob/" + longest + "/01/log_bob_" + longest + "_01_15.log",
                                       longest + "/01/15 d\n"},
                                      {"log_ann_manual_check.log", ""},
                                      {"ann/2023/01/log_ann_2023_01_15.log", "2023/01/15 ann\n"}}));
}

// Gives a file's bytes as the disk would until a read error after `good` bytes.
class FailingSource : public ByteSource {
 public:
  FailingSource(std::unique_ptr<ByteSource> source, std::size_t good, std::string path)
      : source_(std::move(source)), left_(good), path_(std::move(path)) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    if (left_ == 0) throw FileError(path_, "cannot read: Input/output error");
    const std::size_t count = source_->read(buffer, std::min(capacity, left_));
    left_ -= count;
    return count;
  }

 private:
  std::unique_ptr<ByteSource> source_;
  std::size_t left_;
  std::string path_;
};

// Reads the file of one name through a FailingSource, the others as they are.
class FailingInputs : public OrganiseInputs {
 public:
  FailingInputs(std::string name, std::size_t good) : name_(std::move(name)), good_(good) {}
  std::unique_ptr<ByteSource> source(platform::FileHandle& file, const fs::path& path) override {
    std::unique_ptr<ByteSource> source = OrganiseInputs::source(file, path);
    if (path.filename() != name_) return source;
    return std::make_unique<FailingSource>(std::move(source), good_, path.string());
  }

 private:
  std::string name_;
  std::size_t good_;
};

struct ReadFailure {
  std::size_t good_lines;   // whole lines read before the failure
  std::size_t extra_bytes;  // bytes of the next line read before it
};

// A read error halfway leaves the whole lines read before it filed and the file
// reported as partly organised with their count and the reason; one before any
// line leaves the file skipped. The next file is organised either way.
TEST_F(OrganiseFaults, AFileWhoseReadingFailsHalfwayIsPartlyOrganised) {
  const std::string line = "2023/01/15 10:00:00 (SAY) * a line of the log\n";
  std::string log_text = "undated\n";
  for (int i = 0; i < 20000; ++i) log_text += line;
  for (const ReadFailure failure : {ReadFailure{0, 3}, ReadFailure{1, 0}, ReadFailure{12483, 9}}) {
    SCOPED_TRACE(failure.good_lines);
    fs::remove_all(in);
    fs::remove_all(out);
    fs::create_directories(out);
    name_field.clear();
    log("log_bob_1.txt", log_text);
    log("sub/log_ann_1.txt", line);
    const std::size_t good_bytes =
        failure.good_lines == 0 ? 0 : 8 + (failure.good_lines - 1) * line.size();
    FailingInputs inputs("log_bob_1.txt", good_bytes + failure.extra_bytes);
    const OrganiseResult result =
        organise_logs({.input = in, .output = out, .my_pathes = &my_pathes, .inputs = &inputs});
    EXPECT_FALSE(result.stopped);
    EXPECT_FALSE(result.ok());
    const std::string failed = (in / "log_bob_1.txt").string();
    if (failure.good_lines == 0) {
      ASSERT_EQ(result.skipped.size(), 1u);
      EXPECT_EQ(result.skipped[0].path(), failed);
      EXPECT_TRUE(result.partly.empty());
    } else {
      EXPECT_TRUE(result.skipped.empty());
      ASSERT_EQ(result.partly.size(), 1u);
      EXPECT_EQ(result.partly[0].error.path(), failed);
      EXPECT_EQ(result.partly[0].error.reason(), "cannot read: Input/output error");
      EXPECT_EQ(result.partly[0].lines, failure.good_lines);
    }
    std::string day;
    for (std::size_t i = 1; i < failure.good_lines; ++i) day += line;
    FileTree expected{{"log_bob_manual_check.log", failure.good_lines ? "undated\n" : ""},
                      {"log_ann_manual_check.log", ""},
                      {"ann/2023/01/log_ann_2023_01_15.log", line}};
    if (failure.good_lines > 1) expected["bob/2023/01/log_bob_2023_01_15.log"] = day;
    EXPECT_EQ(file_tree(out), expected);
    EXPECT_EQ(result.done.files, 1u);
    EXPECT_EQ(result.done.lines, failure.good_lines + 1);
  }
}

}  // namespace
}  // namespace vorlen
