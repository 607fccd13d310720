#include "follow/tree_follower.h"

#include <chrono>

namespace vorlen {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto least_gap = std::chrono::milliseconds(100);
// Some systems leave changes unreported (Wine, below the watched folder itself): the
// tree is looked at this often whatever the watcher says.
constexpr auto rescan_interval = std::chrono::seconds(5);

// Waits until the gap since a run's start has passed, unless told to stop; true
// when something changed meanwhile.
bool rest_after(Clock::time_point started, platform::FolderWatcher& watcher,
                const std::function<bool()>& stopped) {
  bool changed = false;
  while (!stopped()) {
    const auto left = started + least_gap - Clock::now();
    if (left <= Clock::duration::zero()) break;
    changed = watcher.wait(std::chrono::duration_cast<std::chrono::milliseconds>(left) +
                           std::chrono::milliseconds(1)) ||
              changed;
  }
  return changed;
}

}  // namespace

void follow_tree(const std::filesystem::path& folder, platform::FolderWatcher& watcher,
                 const std::function<bool()>& stopped, const std::function<void()>& update) {
  const bool watched = watcher.watch(folder, true);
  bool changed = true;
  Clock::time_point last_run;
  while (!stopped()) {
    if (changed || !watched || Clock::now() - last_run >= rescan_interval) {
      last_run = Clock::now();
      update();
      changed = rest_after(last_run, watcher, stopped);
      if (changed) continue;
    }
    if (stopped()) return;
    changed = watcher.wait(platform::watch_poll_interval);
  }
}

}  // namespace vorlen
