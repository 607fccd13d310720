// Files on POSIX systems: descriptors, stat identities, rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/native_access.h"
#include "platform/partial_file_name.h"
#include "platform/system_errors.h"

namespace vorlen::platform {
namespace {

namespace fs = std::filesystem;

constexpr int temporary_attempts = 100;

// O_NONBLOCK is wanted for the open alone. Left on, a read or write that had to wait would fail
// with EAGAIN, which read() and write_all() throw, since they retry only on EINTR.
void clear_non_blocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

FileHandle open_path(const fs::path& path, int flags, std::string_view what) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) throw_last_error(path.string(), what);
  clear_non_blocking(fd);
  return NativeAccess::wrap(fd, path.string());
}

// The folder a file is written in, opened only to name files relative to it; a link
// to a folder is followed, as the whole path would be.
FileHandle open_target_folder(const fs::path& folder, const fs::path& target) {
#ifdef O_PATH
  constexpr int flags = O_PATH | O_DIRECTORY | O_CLOEXEC;  // needs no right to read it
#else
  constexpr int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), flags);
  if (fd < 0) {
    // errno is saved first: building the path text for the message may change it.
    const int error = errno;
    throw_error(target.string(), "cannot create a file beside it to write into", error);
  }
  return NativeAccess::wrap(fd, folder.string());
}

}  // namespace

FileInfo info_from_status(const struct stat& status) {
  FileInfo info;
  info.identity = {static_cast<std::uint64_t>(status.st_dev),
                   static_cast<std::uint64_t>(status.st_ino)};
  info.kind = S_ISREG(status.st_mode)   ? FileKind::regular
              : S_ISDIR(status.st_mode) ? FileKind::directory
                                        : FileKind::other;
  info.size = static_cast<std::uint64_t>(status.st_size);
  // The mask drops the file type bits and keeps the permission bits with setuid, setgid and
  // sticky: 0100644 becomes 0644.
  info.permissions = static_cast<fs::perms>(status.st_mode & 07777);
  return info;
}

void FileHandle::close_native(Native native) noexcept {
  ::close(native);
}

// One successful read, which may give fewer bytes than capacity; for a capacity above 0, a result
// of 0 means the end.
std::size_t FileHandle::read(char* buffer, std::size_t capacity) {
  while (true) {
    const ssize_t count = ::read(native_, buffer, capacity);
    if (count >= 0) return static_cast<std::size_t>(count);
    const int error = errno;
    if (error != EINTR) throw_error(path_, "cannot read", error);
  }
}

// Fills the buffer unless the file ends first, and leaves the position that read() and seek() use
// alone. With capacity 100 and a first count of 60, the next pread asks for 40 bytes at offset +
// 60.
std::size_t FileHandle::read_at(std::uint64_t offset, char* buffer, std::size_t capacity) {
  std::size_t done = 0;
  while (done < capacity) {
    const ssize_t count =
        ::pread(native_, buffer + done, capacity - done, static_cast<off_t>(offset + done));
    if (count == 0) break;
    if (count < 0) {
      const int error = errno;
      if (error != EINTR) throw_error(path_, "cannot read", error);
      continue;
    }
    done += static_cast<std::size_t>(count);
  }
  return done;
}

void FileHandle::seek(std::uint64_t offset) {
  if (::lseek(native_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    throw_error(path_, "cannot move in the file", errno);
  }
}

std::uint64_t FileHandle::position() const {
  const off_t offset = ::lseek(native_, 0, SEEK_CUR);
  if (offset < 0) throw_last_error(path_, "cannot tell the place in the file");
  return static_cast<std::uint64_t>(offset);
}

void FileHandle::write_all(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = ::write(native_, data, size);
    if (count < 0) {
      const int error = errno;
      if (error == EINTR) continue;
      throw_error(path_, "cannot write", error);
    }
    // A count of 0 makes no progress and could keep the loop running for ever, so it is reported
    // as a full disk.
    if (count == 0) throw_error(path_, "cannot write", ENOSPC);
    data += count;
    size -= static_cast<std::size_t>(count);
  }
}

FileInfo FileHandle::info() const {
  struct stat status {};
  if (::fstat(native_, &status) != 0) throw_last_error(path_, "cannot look at it");
  return info_from_status(status);
}

void FileHandle::set_permissions(fs::perms permissions) {
  if (::fchmod(native_, static_cast<mode_t>(permissions)) != 0) {
    throw_last_error(path_, "cannot set its permissions");
  }
}

// Reports a failed close, which close_native ignores: some file systems tell of a failed write
// only here, hence the words "cannot write". Without a handle it does nothing.
void FileHandle::close() {
  if (native_ == no_handle) return;
  if (::close(release()) != 0) throw_last_error(path_, "cannot write");
}

FileHandle open_input(const fs::path& path) {
  // Non-blocking, so that a pipe in the way cannot hang the program before it is refused.
  FileHandle handle = open_path(path, O_RDONLY | O_NONBLOCK, "cannot open for reading");
  // The kind is asked of the open descriptor, not of the path, so the file checked is the one that
  // is read, even if the path changes in between.
  const FileInfo info = handle.info();
  if (info.kind == FileKind::directory) {
    throw FileError(path.string(), "is a directory, not a log file");
  }
  if (info.kind != FileKind::regular) {
    throw FileError(path.string(), "is not a regular file (a pipe, socket or device)");
  }
  return handle;
}

std::optional<FileInfo> file_info(const fs::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) return info_from_status(status);
  const int error = errno;
  // ENOTDIR means that an earlier part of the path is not a folder, so nothing can exist there.
  // stat follows links, so a link to a missing file counts as missing too.
  if (error == ENOENT || error == ENOTDIR) return std::nullopt;
  throw_error(path.string(), "cannot look at it", error);
}

std::optional<FileIdentity> file_identity(const fs::path& path) {
  if (const auto info = file_info(path)) return info->identity;
  return std::nullopt;
}

// Creates a missing file. Without O_TRUNC an existing one keeps its contents, and writing starts
// over them at offset 0.
FileHandle open_output(const fs::path& path) {
  return open_path(path, O_WRONLY | O_CREAT | O_NONBLOCK, "cannot open for writing");
}

std::optional<FileHandle> open_for_append(const fs::path& path, bool must_be_new) {
  int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CREAT;
  if (must_be_new) flags |= O_EXCL;
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    const int error = errno;
    // Only a name already taken gives nothing; with O_EXCL that includes a link, even one that
    // leads nowhere.
    if (error == EEXIST && must_be_new) return std::nullopt;
    throw_error(path.string(), "cannot open for appending", error);
  }
  clear_non_blocking(fd);
  return NativeAccess::wrap(fd, path.string());
}

TemporaryFile create_temporary_beside(const fs::path& target) {
  if (target.filename().empty()) throw_error(target.string(), "cannot open for writing", ENOENT);
  const fs::path folder_path = target.parent_path();
  FileHandle folder = open_target_folder(folder_path, target);
  PartialFileNames names(target.filename(), name_length_limit(folder_path));
  for (int attempt = 0; attempt < temporary_attempts; ++attempt) {
    const fs::path name = names.next();
    const int fd = ::openat(NativeAccess::native(folder), name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // The handle carries the target's path, so a later write error names the output and not the
      // temporary file. The folder handle goes along because replace_with and remove_quietly need
      // it.
      return {NativeAccess::wrap(fd, target.string()), folder_path / name, std::move(folder)};
    }
    const int error = errno;
    if (error != EEXIST) {
      throw_error(target.string(), "cannot create a file beside it to write into", error);
    }
  }
  throw FileError(target.string(), "cannot create a file beside it to write into: no free name");
}

void replace_file(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) throw_last_error(to.string(), "cannot replace it");
}

// Both names are looked up in the folder kept open since the file was created. Of target only the
// file name counts, so it must be the target given to create_temporary_beside.
void replace_with(const TemporaryFile& temporary, const fs::path& target) {
  const int folder = NativeAccess::native(temporary.folder);
  if (::renameat(folder, temporary.path.filename().c_str(), folder, target.filename().c_str()) !=
      0) {
    const int error = errno;
    throw_error(target.string(), "cannot replace it", error);
  }
}

void remove_quietly(const TemporaryFile& temporary) noexcept {
  ::unlinkat(NativeAccess::native(temporary.folder), temporary.path.filename().c_str(), 0);
}

void remove_file_quietly(const fs::path& path) noexcept {
  ::unlink(path.c_str());
}

fs::path resolve_links(const fs::path& path) {
  fs::path resolved = path;
  for (int depth = 0; depth < 40; ++depth) {
    std::error_code error;
    // A path that is missing or cannot be looked at is returned as it stands, so a link to a
    // missing file yields the place where that file would be.
    if (!fs::is_symlink(fs::symlink_status(resolved, error))) return resolved;
    const fs::path link = fs::read_symlink(resolved, error);
    if (error) throw FileError(resolved.string(), "cannot read the link: " + error.message());
    // A relative link counts from the folder that holds it: "logs/now" linking to "../old/a"
    // becomes "logs/../old/a".
    resolved = link.is_absolute() ? link : resolved.parent_path() / link;
  }
  throw FileError(path.string(), "too many levels of links");
}

std::size_t name_length_limit(const fs::path& folder) {
  // The folder may not exist yet, so the nearest existing one above it is asked: for /data/new/sub
  // with only /data there, /data. The climb stops at the root, which is its own parent.
  fs::path existing = folder.empty() ? fs::path(".") : folder;
  std::error_code error;
  while (!fs::exists(existing, error) && existing.has_parent_path() &&
         existing != existing.parent_path()) {
    existing = existing.parent_path();
  }
  const long limit = ::pathconf(existing.c_str(), _PC_NAME_MAX);
  // pathconf gives -1 both on failure and for no limit; 255 stands in for either.
  return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

bool standard_error_is_terminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

namespace {
FileHandle duplicate_stream(int stream, const std::string& name) {
  // The duplicate can be closed while the program's own stream stays open; both share one file
  // position.
  const int fd = ::fcntl(stream, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) throw_last_error(name, "cannot be opened");
  return NativeAccess::wrap(fd, name);
}
}  // namespace

FileHandle standard_input() {
  return duplicate_stream(STDIN_FILENO, "standard input");
}

FileHandle standard_output() {
  return duplicate_stream(STDOUT_FILENO, "standard output");
}

}  // namespace vorlen::platform
