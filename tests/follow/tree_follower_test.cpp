// The tree follower on a thread of its own, with a log written below the followed
// folder once following began, in a folder there from the start or made later: the
// update must run again and find it, whether the system reports the change or not
// (Wine reports none in folders that were there when watching began). The test waits
// for what must happen, never for a time.

#include "follow/tree_follower.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

constexpr auto filing_wait = std::chrono::seconds(60);

class FollowTree : public testing::TestWithParam<bool> {};

TEST_P(FollowTree, ALogWrittenBelowIsTakenUp) {
  const bool folder_made_later = GetParam();
  test::TempDir dir;
  const fs::path log = dir / "characters" / "deeper" / "log_Anna.txt";
  if (!folder_made_later) fs::create_directories(log.parent_path());
  std::mutex mutex;
  std::condition_variable changed;
  bool saw_folder = false;  // a run began with the log's folder there
  bool found = false;
  std::atomic<bool> stop{false};
  platform::FolderWatcher watcher;
  std::thread follower([&] {
    follow_tree(
        dir.path(), watcher, [&] { return stop.load(); },
        [&] {
          const bool folder_there = fs::exists(log.parent_path());
          const bool there = fs::exists(log);
          const std::lock_guard lock(mutex);
          saw_folder = saw_folder || folder_there;
          found = found || there;
          changed.notify_all();
        });
  });
  const auto once = [&](const auto& done) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, filing_wait, done);
  };
  // The log is written only once a run has seen its folder, so that only a later run
  // can find it.
  if (folder_made_later) fs::create_directories(log.parent_path());
  const bool started = once([&] { return saw_folder; });
  bool taken_up = false;
  if (started) {
    test::write_file(log, "one line\n");
    taken_up = once([&] { return found; });
  }
  stop = true;
  watcher.wake();
  follower.join();
  ASSERT_TRUE(started);
  EXPECT_TRUE(taken_up);
}

INSTANTIATE_TEST_SUITE_P(Folders, FollowTree, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& row) {
                           return row.param ? "MadeLater" : "ThereFromTheStart";
                         });

}  // namespace
}  // namespace vorlen
