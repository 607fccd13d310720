// Folder watching on Windows: one ReadDirectoryChangesW request under way per watched
// folder, each with an event of its own, and one more event that wake() sets. A wait
// is one WaitForMultipleObjects on them all.
#include <windows.h>

#include <vector>

#include "platform/folder_watcher.h"
#include "platform/system_errors.h"
#include "platform/windows_paths.h"

namespace vorlen::platform {

namespace fs = std::filesystem;

namespace {

constexpr DWORD watched_changes = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                  FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE |
                                  FILE_NOTIFY_CHANGE_CREATION;
// WaitForMultipleObjects takes at most this many, the wake event included.
constexpr std::size_t most_folders = MAXIMUM_WAIT_OBJECTS - 1;

// One folder being watched, with its request under way.
struct WatchedFolder {
  HANDLE folder = INVALID_HANDLE_VALUE;
  HANDLE event = nullptr;
  OVERLAPPED overlapped{};
  bool subtree = false;
  alignas(DWORD) char buffer[16 * 1024];

  WatchedFolder() = default;
  WatchedFolder(const WatchedFolder&) = delete;
  WatchedFolder& operator=(const WatchedFolder&) = delete;
  ~WatchedFolder() {
    if (folder != INVALID_HANDLE_VALUE) {
      ::CancelIoEx(folder, &overlapped);
      DWORD ignored = 0;
      ::GetOverlappedResult(folder, &overlapped, &ignored, TRUE);
      ::CloseHandle(folder);
    }
    if (event) ::CloseHandle(event);
  }

  bool request() {
    overlapped = OVERLAPPED{};
    overlapped.hEvent = event;
    return ::ReadDirectoryChangesW(folder, buffer, sizeof buffer, subtree ? TRUE : FALSE,
                                   watched_changes, nullptr, &overlapped, nullptr) != 0;
  }
};

}  // namespace

struct FolderWatcher::Native {
  HANDLE wake = nullptr;
  std::vector<std::unique_ptr<WatchedFolder>> folders;

  ~Native() {
    folders.clear();
    if (wake) ::CloseHandle(wake);
  }
};

FolderWatcher::FolderWatcher() : native_(std::make_unique<Native>()) {
  native_->wake = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!native_->wake) throw_last_windows_error("file watcher", "cannot be set up");
}

FolderWatcher::~FolderWatcher() = default;

bool FolderWatcher::watch(const fs::path& folder, bool subtree) {
  if (native_->folders.size() >= most_folders) return false;
  auto watched = std::make_unique<WatchedFolder>();
  watched->subtree = subtree;
  watched->folder = ::CreateFileW(
      native_path(folder.empty() ? fs::path(".") : folder).c_str(), FILE_LIST_DIRECTORY,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
  if (watched->folder == INVALID_HANDLE_VALUE) return false;
  watched->event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!watched->event || !watched->request()) return false;
  native_->folders.push_back(std::move(watched));
  return true;
}

bool FolderWatcher::wait(std::chrono::milliseconds timeout) {
  std::vector<HANDLE> events{native_->wake};
  for (const auto& folder : native_->folders) events.push_back(folder->event);
  const DWORD ready = ::WaitForMultipleObjects(static_cast<DWORD>(events.size()), events.data(),
                                               FALSE, static_cast<DWORD>(timeout.count()));
  if (ready == WAIT_TIMEOUT || ready == WAIT_FAILED) return false;
  const std::size_t index = ready - WAIT_OBJECT_0;
  if (index == 0 || index >= events.size()) return true;
  WatchedFolder& folder = *native_->folders[index - 1];
  DWORD ignored = 0;
  ::GetOverlappedResult(folder.folder, &folder.overlapped, &ignored, FALSE);
  ::ResetEvent(folder.event);
  // A folder that can no longer be watched (removed) is left to the callers' polling.
  if (!folder.request()) native_->folders.erase(native_->folders.begin() + (index - 1));
  return true;
}

void FolderWatcher::wake() {
  ::SetEvent(native_->wake);
}

}  // namespace vorlen::platform
