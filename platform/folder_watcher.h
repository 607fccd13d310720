#pragma once

// Waiting for files to change without spending the processor: the system tells when
// something in a watched folder changes (inotify on Linux, ReadDirectoryChangesW on
// Windows). Where a folder cannot be watched (a network share, a folder not there
// yet), callers look for themselves after each wait, which never lasts longer than
// they ask: a wait of watch_poll_interval is then a poll once a second.

#include <chrono>
#include <filesystem>
#include <memory>

namespace vorlen::platform {

inline constexpr std::chrono::milliseconds watch_poll_interval{1000};

class FolderWatcher {
 public:
  // Throws FileError when the system gives no way to wait at all.
  FolderWatcher();
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;
  ~FolderWatcher();

  // Watches the entries of folder: files created, written, removed, renamed or
  // replaced in it; with subtree, those of every folder below it too, present or to
  // come. False when the system cannot watch it (the caller then polls). Watching a
  // folder twice is harmless.
  bool watch(const std::filesystem::path& folder, bool subtree = false);

  // Blocks until a watched folder changes, wake() is called, a signal arrives, or
  // timeout passes; false when the timeout passed. It may return true with nothing
  // changed; a change made after the previous wait returned is never missed.
  bool wait(std::chrono::milliseconds timeout);

  // Ends the wait under way, or the next one, at once. Safe from any thread.
  void wake();

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

}  // namespace vorlen::platform
