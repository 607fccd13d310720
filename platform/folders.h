#pragma once

// Writing below one folder without ever leaving it: the folder is opened once, and
// every folder and file below it is created or opened relative to an open folder,
// never through a link. A link met is an error that names it.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/files.h"
#include "platform/path_utf8.h"

namespace vorlen::platform {

class FolderHandle {
 public:
  FolderHandle() = default;
  explicit FolderHandle(FileHandle handle) : handle_(std::move(handle)) {}

  bool is_open() const { return handle_.is_open(); }
  std::filesystem::path path() const { return path_from_utf8(handle_.path()); }
  FileInfo info() const { return handle_.info(); }

 private:
  FileHandle handle_;

  friend struct NativeAccess;
};

// Opens a folder; a link in its place (its last component) is refused.
FolderHandle open_folder(const std::filesystem::path& path);

// Opens the folder name inside parent, creating it when missing.
FolderHandle open_or_create_folder(const FolderHandle& parent, std::string_view name);

// Creates the file name inside folder, for appending; nothing when a file or folder
// already stands there (a link there is an error).
std::optional<FileHandle> create_file_in(const FolderHandle& folder, std::string_view name);

// Opens the existing file name inside folder for appending.
FileHandle reopen_for_append_in(const FolderHandle& folder, std::string_view name);

// Opens the existing regular file name inside folder for reading, never through a
// link; nothing when nothing stands there.
std::optional<FileHandle> open_input_in(const FolderHandle& folder, std::string_view name);

// Renames from to to inside folder, in one step: to holds either its old bytes or
// all of from's.
void rename_in(const FolderHandle& folder, std::string_view from, std::string_view to);

// Removes the file name inside folder; reports nothing (used while another failure
// is on its way).
void remove_in_quietly(const FolderHandle& folder, std::string_view name) noexcept;

// The longest file name that the open folder accepts, in units of path::native().
std::size_t name_length_limit(const FolderHandle& folder);

}  // namespace vorlen::platform
