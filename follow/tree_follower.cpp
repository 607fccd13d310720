#include "follow/tree_follower.h"

#include <chrono>

namespace vorlen {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto least_gap = std::chrono::milliseconds(250);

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
  while (!stopped()) {
    if (changed || !watched) {
      const Clock::time_point started = Clock::now();
      update();
      changed = rest_after(started, watcher, stopped);
      if (changed) continue;
    }
    if (stopped()) return;
    changed = watcher.wait(platform::watch_poll_interval);
  }
}

}  // namespace vorlen
