// Files on Windows: CreateFileW handles, volume serial and file index as identity,
// MoveFileExW for the replace. Every path goes to the system as UTF-16 (long ones with
// the \\?\ prefix), every path in a message comes back as UTF-8.
#include <windows.h>

#include <algorithm>

#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/native_access.h"
#include "platform/partial_file_name.h"
#include "platform/path_utf8.h"
#include "platform/system_errors.h"
#include "platform/windows_paths.h"

namespace vorlen::platform {
namespace {

namespace fs = std::filesystem;

constexpr int temporary_attempts = 100;
// Others may read, write, rename or delete a file while it is open here, much as on POSIX systems.
constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Reads and writes go in pieces a DWORD can count.
constexpr std::size_t largest_transfer = std::size_t{1} << 30;

struct OpenRequest {
  DWORD access = 0;
  DWORD disposition = OPEN_EXISTING;
  DWORD flags = 0;
};

// Failure comes back as INVALID_HANDLE_VALUE, not as null, and the callers check for that. The
// first nullptr, for the security attributes, keeps child processes from inheriting the handle.
HANDLE open_native(const fs::path& path, const OpenRequest& request) {
  return ::CreateFileW(native_path(path).c_str(), request.access, share_all, nullptr,
                       request.disposition, FILE_ATTRIBUTE_NORMAL | request.flags, nullptr);
}

FileHandle open_path(const fs::path& path, const OpenRequest& request, std::string_view what) {
  const HANDLE handle = open_native(path, request);
  if (handle == INVALID_HANDLE_VALUE) throw_last_windows_error(path_to_utf8(path), what);
  return NativeAccess::wrap(handle, path_to_utf8(path));
}

// The errors taken to mean that nothing is there. A name the system does not allow counts too,
// since no file can be found under it, and so does a network path that cannot be found.
bool is_missing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH;
}

// Opened without following a link at the last component: a link met is refused.
FileHandle refuse_if_link(FileHandle handle) {
  if (is_link(handle)) refuse_link(handle.path());
  return handle;
}

}  // namespace

FileInfo info_of_handle(void* handle, const std::string& path) {
  FileInfo info;
  if (::GetFileType(handle) != FILE_TYPE_DISK) return info;  // pipe, console, device
  BY_HANDLE_FILE_INFORMATION status{};
  if (!::GetFileInformationByHandle(handle, &status)) {
    throw_last_windows_error(path, "cannot look at it");
  }
  // The file index comes in two halves of 32 bits: high 1 and low 2 give 4294967298. It identifies
  // a file only together with the volume's serial number.
  info.identity = {status.dwVolumeSerialNumber,
                   (std::uint64_t{status.nFileIndexHigh} << 32) | status.nFileIndexLow};
  const DWORD attributes = status.dwFileAttributes;
  info.kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::directory : FileKind::regular;
  info.size = (std::uint64_t{status.nFileSizeHigh} << 32) | status.nFileSizeLow;
  using fs::perms;
  // The one read-only attribute is spread over owner, group and others: 0444 when it is set, 0666
  // when not.
  info.permissions = (attributes & FILE_ATTRIBUTE_READONLY)
                         ? perms::owner_read | perms::group_read | perms::others_read
                         : perms::owner_read | perms::owner_write | perms::group_read |
                               perms::group_write | perms::others_read | perms::others_write;
  return info;
}

void refuse_link(const std::string& path) {
  throw FileError(path, "is a link; links are not followed here");
}

void FileHandle::close_native(Native native) noexcept {
  ::CloseHandle(native);
}

// One transfer of at most 1 GiB: asked for 3 GiB, it gives 1 GiB or less, so a short count does
// not mean the end.
std::size_t FileHandle::read(char* buffer, std::size_t capacity) {
  DWORD count = 0;
  const auto wanted = static_cast<DWORD>(std::min(capacity, largest_transfer));
  if (::ReadFile(native_, buffer, wanted, &count, nullptr)) return count;
  const DWORD error = ::GetLastError();
  // A pipe whose writer has closed its end reports an error here; it is the ordinary end of the
  // input, like the end of a file.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
  throw_windows_error(path_, "cannot read", error);
}

std::size_t FileHandle::read_at(std::uint64_t offset, char* buffer, std::size_t capacity) {
  // The position is kept so that a read() after this one goes on from where it was.
  LARGE_INTEGER here{};
  const LARGE_INTEGER no_move{};
  if (!::SetFilePointerEx(native_, no_move, &here, FILE_CURRENT)) {
    throw_last_windows_error(path_, "cannot read");
  }
  std::size_t done = 0;
  while (done < capacity) {
    OVERLAPPED at{};
    const std::uint64_t position = offset + done;
    // The offset is passed in two halves: 5 GiB, or 5368709120, gives OffsetHigh 1 and Offset
    // 1073741824.
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD count = 0;
    const auto wanted = static_cast<DWORD>(std::min(capacity - done, largest_transfer));
    if (!::ReadFile(native_, buffer + done, wanted, &count, &at)) {
      const DWORD error = ::GetLastError();
      // A read at or past the end through an OVERLAPPED can fail with this error instead of giving
      // count 0; done then tells how much there was.
      if (error == ERROR_HANDLE_EOF) break;
      throw_windows_error(path_, "cannot read", error);
    }
    if (count == 0) break;
    done += count;
  }
  ::SetFilePointerEx(native_, here, nullptr, FILE_BEGIN);  // ReadFile at an offset moves it
  return done;
}

void FileHandle::seek(std::uint64_t offset) {
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(offset);
  if (!::SetFilePointerEx(native_, to, nullptr, FILE_BEGIN)) {
    throw_last_windows_error(path_, "cannot move in the file");
  }
}

std::uint64_t FileHandle::position() const {
  LARGE_INTEGER offset{};
  if (!::SetFilePointerEx(native_, LARGE_INTEGER{}, &offset, FILE_CURRENT)) {
    throw_last_windows_error(path_, "cannot tell the place in the file");
  }
  return static_cast<std::uint64_t>(offset.QuadPart);
}

void FileHandle::write_all(const char* data, std::size_t size) {
  while (size > 0) {
    DWORD count = 0;
    // 2.5 GiB goes out as pieces of 1, 1 and 0.5 GiB when each is written whole; after a piece
    // written in part, the loop goes on from the first byte left.
    const auto piece = static_cast<DWORD>(std::min(size, largest_transfer));
    if (!::WriteFile(native_, data, piece, &count, nullptr)) {
      throw_last_windows_error(path_, "cannot write");
    }
    // A successful write of 0 bytes makes no progress, so it is thrown instead of being tried for
    // ever.
    if (count == 0) throw_windows_error(path_, "cannot write", ERROR_DISK_FULL);
    data += count;
    size -= count;
  }
}

FileInfo FileHandle::info() const {
  return info_of_handle(native_, path_);
}

// Windows knows one permission of its own: read-only, set when no one may write.
void FileHandle::set_permissions(fs::perms permissions) {
  // The structure also holds the file's times, so it is read first and written back with only the
  // attributes changed.
  FILE_BASIC_INFO basic{};
  if (!::GetFileInformationByHandleEx(native_, FileBasicInfo, &basic, sizeof basic)) {
    throw_last_windows_error(path_, "cannot set its permissions");
  }
  // Only owner_write decides: 0644 clears the read-only attribute, 0444 sets it, and the bits of
  // group and others have no effect.
  const bool writable = (permissions & fs::perms::owner_write) != fs::perms::none;
  basic.FileAttributes = writable ? basic.FileAttributes & ~DWORD{FILE_ATTRIBUTE_READONLY}
                                  : basic.FileAttributes | FILE_ATTRIBUTE_READONLY;
  // Zero tells the system to leave the attributes as they are. Clearing read-only from a file with
  // no other attribute gives exactly 0, and without FILE_ATTRIBUTE_NORMAL that change would be
  // lost.
  if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  if (!::SetFileInformationByHandle(native_, FileBasicInfo, &basic, sizeof basic)) {
    throw_last_windows_error(path_, "cannot set its permissions");
  }
}

void FileHandle::close() {
  if (native_ == no_handle) return;
  if (!::CloseHandle(release())) throw_last_windows_error(path_, "cannot write");
}

FileHandle open_input(const fs::path& path) {
  // Folders open too (backup semantics), so that they are refused with a plain reason.
  FileHandle handle = open_path(path, {GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS},
                                "cannot open for reading");
  const FileInfo info = handle.info();
  if (info.kind == FileKind::directory) {
    throw FileError(path_to_utf8(path), "is a directory, not a log file");
  }
  if (info.kind != FileKind::regular) {
    throw FileError(path_to_utf8(path), "is not a regular file (a pipe, socket or device)");
  }
  return handle;
}

// Opening for attributes alone needs no right to read the data, and the backup flag is what lets
// folders open. Links are followed, so the answer is about their target.
std::optional<FileInfo> file_info(const fs::path& path) {
  const HANDLE handle =
      open_native(path, {FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS});
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (is_missing(error)) return std::nullopt;
    throw_windows_error(path_to_utf8(path), "cannot look at it", error);
  }
  const FileHandle owner = NativeAccess::wrap(handle, path_to_utf8(path));
  return owner.info();
}

std::optional<FileIdentity> file_identity(const fs::path& path) {
  if (const auto info = file_info(path)) return info->identity;
  return std::nullopt;
}

// OPEN_ALWAYS creates a missing file and leaves the contents of an existing one in place.
FileHandle open_output(const fs::path& path) {
  return open_path(path, {GENERIC_WRITE, OPEN_ALWAYS, 0}, "cannot open for writing");
}

std::optional<FileHandle> open_for_append(const fs::path& path, bool must_be_new) {
  // FILE_APPEND_DATA without FILE_WRITE_DATA makes the system put each write at the file's end.
  // FILE_READ_ATTRIBUTES is there for questions about the handle, such as info().
  const OpenRequest request{FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                            must_be_new ? DWORD{CREATE_NEW} : DWORD{OPEN_ALWAYS},
                            FILE_FLAG_OPEN_REPARSE_POINT};
  const HANDLE handle = open_native(path, request);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (must_be_new && (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)) {
      return std::nullopt;
    }
    throw_windows_error(path_to_utf8(path), "cannot open for appending", error);
  }
  return refuse_if_link(NativeAccess::wrap(handle, path_to_utf8(path)));
}

TemporaryFile create_temporary_beside(const fs::path& target) {
  if (target.filename().empty()) {
    throw_windows_error(path_to_utf8(target), "cannot open for writing", ERROR_FILE_NOT_FOUND);
  }
  const fs::path folder = target.parent_path();
  PartialFileNames names(target.filename(), name_length_limit(folder));
  for (int attempt = 0; attempt < temporary_attempts; ++attempt) {
    fs::path path = folder / names.next();
    // CREATE_NEW fails on a name in use, so an existing file is never opened here; only that
    // failure leads to the next name.
    const HANDLE handle = open_native(
        path, {GENERIC_WRITE | FILE_READ_ATTRIBUTES, CREATE_NEW, FILE_FLAG_OPEN_REPARSE_POINT});
    if (handle != INVALID_HANDLE_VALUE) {
      // Whole paths: native_path() lifts the limit on their length.
      return {NativeAccess::wrap(handle, path_to_utf8(target)), std::move(path), FileHandle()};
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      throw_windows_error(path_to_utf8(target), "cannot create a file beside it to write into",
                          error);
    }
  }
  throw FileError(path_to_utf8(target),
                  "cannot create a file beside it to write into: no free name");
}

void replace_file(const fs::path& from, const fs::path& to) {
  // Without MOVEFILE_COPY_ALLOWED a move to another volume fails rather than turning into a copy
  // and a delete. Write-through holds the return until the move has reached the disk.
  if (!::MoveFileExW(native_path(from).c_str(), native_path(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    throw_last_windows_error(path_to_utf8(to), "cannot replace it");
  }
}

void replace_with(const TemporaryFile& temporary, const fs::path& target) {
  // create_temporary_beside leaves the folder handle empty on Windows, so the whole path is used.
  replace_file(temporary.path, target);
}

void remove_quietly(const TemporaryFile& temporary) noexcept {
  remove_file_quietly(temporary.path);
}

void remove_file_quietly(const fs::path& path) noexcept {
  ::DeleteFileW(native_path(path).c_str());
}

// A link (a symbolic link or a junction) is followed by the system itself; its final
// path is where a replacement must go. A path that is no link stays as it was.
fs::path resolve_links(const fs::path& path) {
  // This open takes the link itself, only to learn whether there is one; the second open below
  // follows it.
  const HANDLE own = open_native(path, {FILE_READ_ATTRIBUTES, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT});
  // A path that cannot be opened, a missing one included, comes back unchanged.
  if (own == INVALID_HANDLE_VALUE) return path;
  if (!is_link(NativeAccess::wrap(own, path_to_utf8(path)))) return path;
  const HANDLE handle =
      open_native(path, {FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS});
  // A link to a missing target ends here with an error: the final path is asked of an open handle,
  // and there is none.
  if (handle == INVALID_HANDLE_VALUE) {
    throw_last_windows_error(path_to_utf8(path), "cannot follow the link");
  }
  return final_path(NativeAccess::wrap(handle, path_to_utf8(path)));
}

std::size_t name_length_limit(const fs::path& folder) {
  fs::path existing = folder.empty() ? fs::path(".") : folder;
  std::error_code error;
  // Climbs to the nearest folder that exists, for a folder not made yet; the root, its own parent,
  // ends the climb.
  while (!fs::exists(existing, error) && existing.has_parent_path() &&
         existing != existing.parent_path()) {
    existing = existing.parent_path();
  }
  const HANDLE handle =
      open_native(existing, {FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS});
  if (handle == INVALID_HANDLE_VALUE) return 255;
  // The raw handle is used once more below, so owner has to live until component_limit has
  // returned.
  const FileHandle owner = NativeAccess::wrap(handle, path_to_utf8(existing));
  return component_limit(handle);
}

bool standard_error_is_terminal() {
  DWORD mode = 0;
  // GetConsoleMode succeeds only for a console, so a stream sent to a file or a pipe gives false.
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

namespace {
FileHandle duplicate_stream(DWORD stream, const std::string& name) {
  HANDLE copy = nullptr;
  const HANDLE process = ::GetCurrentProcess();
  // With DUPLICATE_SAME_ACCESS the access argument 0 is ignored, and FALSE keeps child processes
  // from inheriting the copy. Closing the copy leaves the process's own stream open.
  if (!::DuplicateHandle(process, ::GetStdHandle(stream), process, &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
    throw_last_error(name, "cannot be opened");
  }
  return NativeAccess::wrap(copy, name);
}
}  // namespace

FileHandle standard_input() {
  return duplicate_stream(STD_INPUT_HANDLE, "standard input");
}

FileHandle standard_output() {
  return duplicate_stream(STD_OUTPUT_HANDLE, "standard output");
}

}  // namespace vorlen::platform
