// Folder-relative creation on Windows. A file or folder below an open folder is
// created or opened by NtCreateFile with that folder's handle as its root, so the
// name is looked up in that very folder even if a folder above it was renamed or
// replaced by a link meanwhile; the open never follows a link at the name
// (FILE_OPEN_REPARSE_POINT), and a link met is refused.
#include <windows.h>
#include <winternl.h>

#include "platform/file_error.h"
#include "platform/folder_entries.h"
#include "platform/folders.h"
#include "platform/native_access.h"
#include "platform/path_utf8.h"
#include "platform/system_errors.h"
#include "platform/windows_paths.h"

namespace vorlen::platform {
namespace {

namespace fs = std::filesystem;

constexpr ULONG share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr ACCESS_MASK folder_access =
    FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
constexpr ACCESS_MASK append_access = FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
constexpr ULONG common_options = FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT;
// Not in every SDK's winternl.h.
constexpr NTSTATUS name_collision = static_cast<NTSTATUS>(0xC0000035L);
constexpr NTSTATUS name_not_found = static_cast<NTSTATUS>(0xC0000034L);
// Something stands at the name that cannot be opened even for its attributes: held
// without sharing, denied, or deleted while another handle keeps it open.
constexpr NTSTATUS access_denied = static_cast<NTSTATUS>(0xC0000022L);
constexpr NTSTATUS sharing_violation = static_cast<NTSTATUS>(0xC0000043L);
constexpr NTSTATUS delete_pending = static_cast<NTSTATUS>(0xC0000056L);
// A file, not a folder, stands at the name.
constexpr NTSTATUS not_a_directory = static_cast<NTSTATUS>(0xC0000103L);
#ifndef NT_SUCCESS
#define NT_SUCCESS(status) (static_cast<NTSTATUS>(status) >= 0)
#endif

std::string inside(const FolderHandle& folder, std::string_view name) {
  return path_to_utf8(folder.path() / path_from_utf8(name));
}

struct Request {
  ACCESS_MASK access;
  ULONG disposition;  // FILE_OPEN, FILE_CREATE or FILE_OPEN_IF
  ULONG options;
};

// The name must be one plain component: no separator, no "." or "..".
void check_plain_name(const FolderHandle& folder, const std::wstring& name) {
  if (name.empty() || name == L"." || name == L".." ||
      name.find_first_of(L"\\/") != std::wstring::npos) {
    throw FileError(path_to_utf8(folder.path()) + "/" + path_to_utf8(fs::path(name)),
                    "is not a plain file name");
  }
}

// NtCreateFile relative to folder; the NT status on failure.
NTSTATUS open_relative(const FolderHandle& folder, std::string_view name, const Request& request,
                       HANDLE& handle) {
  std::wstring wide = path_from_utf8(name).native();
  check_plain_name(folder, wide);
  UNICODE_STRING unicode_name{};
  unicode_name.Buffer = wide.data();
  unicode_name.Length = static_cast<USHORT>(wide.size() * sizeof(wchar_t));
  unicode_name.MaximumLength = unicode_name.Length;
  OBJECT_ATTRIBUTES attributes{};
  InitializeObjectAttributes(&attributes, &unicode_name, OBJ_CASE_INSENSITIVE,
                             NativeAccess::native(folder), nullptr);
  IO_STATUS_BLOCK status_block{};
  return ::NtCreateFile(&handle, request.access, &attributes, &status_block, nullptr,
                        FILE_ATTRIBUTE_NORMAL, share_all, request.disposition,
                        request.options | common_options, nullptr, 0);
}

[[noreturn]] void fail(const FolderHandle& folder, std::string_view name, std::string_view what,
                       NTSTATUS status) {
  throw_windows_error(inside(folder, name), what, ::RtlNtStatusToDosError(status));
}

FileHandle checked(HANDLE handle, std::string path, FileKind wanted) {
  FileHandle opened = NativeAccess::wrap(handle, std::move(path));
  if (is_link(opened)) refuse_link(opened.path());
  if (opened.info().kind != wanted) {
    throw FileError(opened.path(),
                    wanted == FileKind::directory ? "is not a folder" : "is not a regular file");
  }
  return opened;
}

// After a failed exclusive creation: a link standing at the name is an error.
bool is_link_at(const FolderHandle& folder, std::string_view name) {
  HANDLE handle = nullptr;
  if (!NT_SUCCESS(open_relative(folder, name, {FILE_READ_ATTRIBUTES | SYNCHRONIZE, FILE_OPEN, 0},
                                handle))) {
    return false;
  }
  return is_link(NativeAccess::wrap(handle, inside(folder, name)));
}

}  // namespace

FolderHandle open_folder(const fs::path& path) {
  const HANDLE handle = ::CreateFileW(
      native_path(path).c_str(), FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES,
      share_all, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
      nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw_last_windows_error(path_to_utf8(path), "cannot open the folder");
  }
  return FolderHandle(checked(handle, path_to_utf8(path), FileKind::directory));
}

FolderHandle open_or_create_folder(const FolderHandle& parent, std::string_view name) {
  HANDLE handle = nullptr;
  const NTSTATUS status =
      open_relative(parent, name, {folder_access, FILE_OPEN_IF, FILE_DIRECTORY_FILE}, handle);
  if (!NT_SUCCESS(status)) {
    if (is_link_at(parent, name)) refuse_link(inside(parent, name));
    // Something already stands there: worded as on other systems, which find it
    // when they open the folder that could not be created.
    const bool exists = status == not_a_directory || status == name_collision;
    fail(parent, name, exists ? "cannot open the folder" : "cannot create the folder", status);
  }
  return FolderHandle(checked(handle, inside(parent, name), FileKind::directory));
}

std::optional<FileHandle> create_file_in(const FolderHandle& folder, std::string_view name) {
  HANDLE handle = nullptr;
  const NTSTATUS status =
      open_relative(folder, name, {append_access, FILE_CREATE, FILE_NON_DIRECTORY_FILE}, handle);
  if (status == name_collision) {
    if (is_link_at(folder, name)) refuse_link(inside(folder, name));
    return std::nullopt;
  }
  if (!NT_SUCCESS(status)) fail(folder, name, "cannot create it", status);
  return checked(handle, inside(folder, name), FileKind::regular);
}

FileHandle reopen_for_append_in(const FolderHandle& folder, std::string_view name) {
  HANDLE handle = nullptr;
  const NTSTATUS status =
      open_relative(folder, name, {append_access, FILE_OPEN, FILE_NON_DIRECTORY_FILE}, handle);
  if (!NT_SUCCESS(status)) {
    if (is_link_at(folder, name)) refuse_link(inside(folder, name));
    fail(folder, name, "cannot open for appending", status);
  }
  return checked(handle, inside(folder, name), FileKind::regular);
}

bool name_taken_in(const FolderHandle& folder, std::string_view name) {
  HANDLE handle = nullptr;
  const NTSTATUS status =
      open_relative(folder, name, {FILE_READ_ATTRIBUTES | SYNCHRONIZE, FILE_OPEN, 0}, handle);
  if (NT_SUCCESS(status)) {
    ::CloseHandle(handle);
    return true;
  }
  if (status == name_not_found) return false;
  if (status == access_denied || status == sharing_violation || status == delete_pending) {
    return true;
  }
  fail(folder, name, "cannot look at it", status);
}

std::optional<FileHandle> open_input_in(const FolderHandle& folder, std::string_view name) {
  HANDLE handle = nullptr;
  const NTSTATUS status = open_relative(
      folder, name, {GENERIC_READ | SYNCHRONIZE, FILE_OPEN, FILE_NON_DIRECTORY_FILE}, handle);
  if (status == name_not_found) return std::nullopt;
  if (!NT_SUCCESS(status)) {
    if (is_link_at(folder, name)) refuse_link(inside(folder, name));
    fail(folder, name, "cannot open for reading", status);
  }
  return checked(handle, inside(folder, name), FileKind::regular);
}

// By the folder's path: the names are the organiser's own, in a folder it opened.
void rename_in(const FolderHandle& folder, std::string_view from, std::string_view to) {
  const fs::path source = folder.path() / path_from_utf8(from);
  const fs::path target = folder.path() / path_from_utf8(to);
  if (!::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    throw_last_windows_error(inside(folder, to), "cannot replace it");
  }
}

void remove_in_quietly(const FolderHandle& folder, std::string_view name) noexcept {
  try {
    ::DeleteFileW((folder.path() / path_from_utf8(name)).c_str());
  } catch (...) {
    // Nothing to report: another failure is on its way.
  }
}

std::size_t name_length_limit(const FolderHandle& folder) {
  return component_limit(NativeAccess::native(folder));
}

}  // namespace vorlen::platform
