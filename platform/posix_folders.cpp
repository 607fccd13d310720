// Folder-relative creation on POSIX systems: openat, mkdirat, never following links.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_error.h"
#include "platform/folders.h"
#include "platform/native_access.h"
#include "platform/system_errors.h"

namespace vorlen::platform {
namespace {

// O_NOFOLLOW fails the open when the last part of the path is a link, O_DIRECTORY when it is no
// folder.
constexpr int folder_flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// No O_CREAT here: create_file_in adds it together with O_EXCL, and reopen_for_append_in goes
// without, so that a missing file stays an error.
constexpr int append_flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

std::string inside(const FolderHandle& folder, std::string_view name) {
  return (folder.path() / name).string();
}

// Looks at the name itself, not at what a link leads to; a name that cannot be looked at counts as
// no link.
bool is_link_at(int folder_fd, const std::string& name) {
  struct stat status {};
  return ::fstatat(folder_fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISLNK(status.st_mode);
}

[[noreturn]] void refuse_link(const std::string& path) {
  throw FileError(path, "is a link; links inside the output folder are not followed");
}

// After a failed open relative to a folder: a link in the way is named as such.
[[noreturn]] void fail_at(int folder_fd, const FolderHandle& folder, const std::string& name,
                          std::string_view what, int error) {
  // The caller hands the error number in because this look may itself change errno.
  if (is_link_at(folder_fd, name)) refuse_link(inside(folder, name));
  throw_error(inside(folder, name), what, error);
}

void clear_non_blocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// Takes the handle over and gives it back only for a regular file. The open handle is asked, so a
// swap of the name after the open cannot change the answer.
FileHandle regular_or_refused(FileHandle handle) {
  if (handle.info().kind != FileKind::regular) {
    throw FileError(handle.path(), "is not a regular file");
  }
  return handle;
}

}  // namespace

FolderHandle open_folder(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), folder_flags);
  if (fd < 0) {
    const int error = errno;
    struct stat status {};
    // The error number for a link met here differs between systems, so a second look decides the
    // message. Only the last part of path is held to this; links earlier in it are followed.
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) refuse_link(path.string());
    throw_error(path.string(), "cannot open the folder", error);
  }
  return FolderHandle(NativeAccess::wrap(fd, path.string()));
}

FolderHandle open_or_create_folder(const FolderHandle& parent, std::string_view name) {
  const int parent_fd = NativeAccess::native(parent);
  const std::string name_text(name);
  // Making the folder first and accepting EEXIST leaves no gap between a check and the creation.
  // The name may then still belong to a file or a link; the open below refuses both.
  if (::mkdirat(parent_fd, name_text.c_str(), 0777) != 0) {
    const int error = errno;
    if (error != EEXIST) fail_at(parent_fd, parent, name_text, "cannot create the folder", error);
  }
  const int fd = ::openat(parent_fd, name_text.c_str(), folder_flags);
  if (fd < 0) {
    const int error = errno;
    fail_at(parent_fd, parent, name_text, "cannot open the folder", error);
  }
  return FolderHandle(NativeAccess::wrap(fd, inside(parent, name)));
}

std::optional<FileHandle> create_file_in(const FolderHandle& folder, std::string_view name) {
  const int folder_fd = NativeAccess::native(folder);
  const std::string name_text(name);
  const int fd = ::openat(folder_fd, name_text.c_str(), append_flags | O_CREAT | O_EXCL, 0666);
  if (fd < 0) {
    const int error = errno;
    // A name taken by anything but a link gives nothing, so the caller can tell it from a failure;
    // a link is an error.
    if (error == EEXIST && !is_link_at(folder_fd, name_text)) return std::nullopt;
    fail_at(folder_fd, folder, name_text, "cannot create it", error);
  }
  clear_non_blocking(fd);
  return NativeAccess::wrap(fd, inside(folder, name));
}

FileHandle reopen_for_append_in(const FolderHandle& folder, std::string_view name) {
  const int folder_fd = NativeAccess::native(folder);
  const std::string name_text(name);
  const int fd = ::openat(folder_fd, name_text.c_str(), append_flags);
  if (fd < 0) {
    const int error = errno;
    fail_at(folder_fd, folder, name_text, "cannot open for appending", error);
  }
  clear_non_blocking(fd);
  return regular_or_refused(NativeAccess::wrap(fd, inside(folder, name)));
}

std::optional<FileHandle> open_input_in(const FolderHandle& folder, std::string_view name) {
  const int folder_fd = NativeAccess::native(folder);
  const std::string name_text(name);
  // With O_NONBLOCK the open of a pipe without a writer returns at once, and regular_or_refused
  // can then turn it down.
  const int fd =
      ::openat(folder_fd, name_text.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT) return std::nullopt;
    fail_at(folder_fd, folder, name_text, "cannot open for reading", error);
  }
  clear_non_blocking(fd);
  return regular_or_refused(NativeAccess::wrap(fd, inside(folder, name)));
}

// Both names lie in the same open folder; a file already named to is replaced in one step.
void rename_in(const FolderHandle& folder, std::string_view from, std::string_view to) {
  const int folder_fd = NativeAccess::native(folder);
  if (::renameat(folder_fd, std::string(from).c_str(), folder_fd, std::string(to).c_str()) != 0) {
    throw_error(inside(folder, to), "cannot replace it", errno);
  }
}

void remove_in_quietly(const FolderHandle& folder, std::string_view name) noexcept {
  ::unlinkat(NativeAccess::native(folder), std::string(name).c_str(), 0);
}

std::size_t name_length_limit(const FolderHandle& folder) {
  const long limit = ::fpathconf(NativeAccess::native(folder), _PC_NAME_MAX);
  // A result of -1 stands for failure and for no limit alike; both give 255.
  return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

}  // namespace vorlen::platform
