// Folder watching on Linux: one inotify instance for every watched folder, and an
// eventfd that wake() writes to. A wait is one poll() on both.
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>

#include "platform/folder_watcher.h"

#include <array>
#include "platform/system_errors.h"

namespace vorlen::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t watched_events = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE |
                                         IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF |
                                         IN_MOVE_SELF;

// Reads what a descriptor has, so that the next poll() waits again.
void drain(int fd, char* buffer, std::size_t size) {
  while (::read(fd, buffer, size) > 0) {
  }
}

}  // namespace

struct FolderWatcher::Native {
  int inotify = -1;
  int wake = -1;
  // The folders watched with their subtree, by watch descriptor.
  std::map<int, fs::path> subtrees;

  ~Native() {
    if (inotify >= 0) ::close(inotify);
    if (wake >= 0) ::close(wake);
  }

  bool add(const fs::path& folder, bool subtree) {
    const int descriptor = ::inotify_add_watch(inotify, folder.c_str(), watched_events);
    if (descriptor < 0) return false;
    if (!subtree) return true;
    subtrees[descriptor] = folder;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
      if (entry->is_directory(error) && !entry->is_symlink(error)) add(entry->path(), true);
    }
    return true;
  }

  // Takes up the folders created in a watched subtree.
  void read_events() {
    alignas(inotify_event) std::array<char, std::size_t{16} * 1024> buffer;
    while (true) {
      const ssize_t count = ::read(inotify, buffer.data(), buffer.size());
      if (count <= 0) return;
      for (ssize_t at = 0; at < count;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if (event->mask & IN_IGNORED) subtrees.erase(event->wd);
        if (!(event->mask & IN_ISDIR) || !(event->mask & (IN_CREATE | IN_MOVED_TO))) continue;
        const auto parent = subtrees.find(event->wd);
        if (parent != subtrees.end() && event->len > 0) add(parent->second / event->name, true);
      }
    }
  }
};

FolderWatcher::FolderWatcher() : native_(std::make_unique<Native>()) {
  native_->wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (native_->wake < 0) throw_last_error("file watcher", "cannot be set up");
  // Without inotify every wait is a poll.
  native_->inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
}

FolderWatcher::~FolderWatcher() = default;

bool FolderWatcher::watch(const fs::path& folder, bool subtree) {
  if (native_->inotify < 0) return false;
  return native_->add(folder.empty() ? fs::path(".") : folder, subtree);
}

bool FolderWatcher::wait(std::chrono::milliseconds timeout) {
  std::array<pollfd, 2> descriptors = {{{native_->wake, POLLIN, 0}, {native_->inotify, POLLIN, 0}}};
  const nfds_t count = native_->inotify >= 0 ? 2 : 1;
  const int ready = ::poll(descriptors.data(), count, static_cast<int>(timeout.count()));
  if (ready < 0) return errno == EINTR;  // a signal: the caller looks at its flag
  if (ready == 0) return false;
  if (descriptors[0].revents != 0) {
    std::array<char, 8> buffer{};
    drain(native_->wake, buffer.data(), buffer.size());
  }
  if (count == 2 && descriptors[1].revents != 0) native_->read_events();
  return true;
}

void FolderWatcher::wake() {
  const std::uint64_t one = 1;
  // Fails only when the counter is full, and then a wake is pending anyway.
  [[maybe_unused]] const ssize_t written = ::write(native_->wake, &one, sizeof one);
}

}  // namespace vorlen::platform
