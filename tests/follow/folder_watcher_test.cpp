// The watcher's wait ends for a change in a watched folder (and below it, when the
// subtree is watched), and for wake() from another thread.

#include "platform/folder_watcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;
using platform::FolderWatcher;

// Long enough never to pass on a loaded machine: a wait that times out means the
// change was missed.
constexpr auto watch_wait = std::chrono::milliseconds(60000);

// Waits until nothing is pending (a folder just made can report its own making).
void settle(FolderWatcher& watcher) {
  while (watcher.wait(std::chrono::milliseconds(50))) {
  }
}

TEST(FolderWatcher, AChangeMadeBeforeTheWaitIsNotMissed) {
  test::TempDir dir;
  FolderWatcher watcher;
  ASSERT_TRUE(watcher.watch(dir.path()));
  settle(watcher);
  test::write_file(dir / "log_Anna.txt", "one line\n");
  EXPECT_TRUE(watcher.wait(watch_wait));
}

TEST(FolderWatcher, EachKindOfChangeEndsTheWait) {
  test::TempDir dir;
  test::write_file(dir / "log.txt", "one\n");
  FolderWatcher watcher;
  ASSERT_TRUE(watcher.watch(dir.path()));
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"appended", [&] { test::write_file(dir / "log.txt", "one\ntwo\n"); }},
      {"renamed", [&] { fs::rename(dir / "log.txt", dir / "old.txt"); }},
      {"created", [&] { test::write_file(dir / "log.txt", "new\n"); }},
      {"replaced", [&] { fs::rename(dir / "old.txt", dir / "log.txt"); }},
      {"removed", [&] { fs::remove(dir / "log.txt"); }},
  };
  for (const auto& [what, change] : changes) {
    settle(watcher);
    std::thread changer(change);
    EXPECT_TRUE(watcher.wait(watch_wait)) << what;
    changer.join();
  }
}

TEST(FolderWatcher, ASubtreeIsWatchedWithFoldersMadeLater) {
#ifdef _WIN32
  GTEST_SKIP() << "Wine reports no change in the subfolders present when the watch "
                  "began, and not always in those made later; the tree follower looks "
                  "again every few seconds for that";
#endif
  test::TempDir dir;
  fs::create_directories(dir / "old");
  FolderWatcher watcher;
  ASSERT_TRUE(watcher.watch(dir.path(), true));
  for (const fs::path& folder : {dir / "old", dir / "new", dir / "new" / "deeper"}) {
    fs::create_directories(folder);
    settle(watcher);
    test::write_file(folder / "log_Anna.txt", "one line\n");
    EXPECT_TRUE(watcher.wait(watch_wait)) << folder;
  }
}

TEST(FolderWatcher, WakeEndsAWaitFromAnotherThread) {
  test::TempDir dir;
  FolderWatcher watcher;
  watcher.watch(dir.path());
  settle(watcher);
  std::thread waker([&watcher] { watcher.wake(); });
  EXPECT_TRUE(watcher.wait(watch_wait));
  waker.join();
}

}  // namespace
}  // namespace vorlen
