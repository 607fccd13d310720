#pragma once

#include <cstddef>
#include <filesystem>

#include "platform/file_error.h"
#include "platform/folders.h"

namespace vorlen {

// A name longer than the folder it would stand in allows.
class NameTooLong : public FileError {
 public:
  using FileError::FileError;
};

// The folder a file of the organiser goes in: the output folder itself, or a folder
// below it, opened for as long as this lives.
class OpenFolder {
 public:
  // The output folder itself, opened elsewhere and living longer than this.
  static OpenFolder output(const platform::FolderHandle& handle) { return OpenFolder(&handle, {}); }
  static OpenFolder below(platform::FolderHandle handle) {
    return OpenFolder(nullptr, std::move(handle));
  }

  const platform::FolderHandle& handle() const { return below_.is_open() ? below_ : *output_; }

 private:
  OpenFolder(const platform::FolderHandle* output, platform::FolderHandle below)
      : output_(output), below_(std::move(below)) {}

  const platform::FolderHandle* output_ = nullptr;
  platform::FolderHandle below_;
};

// The organiser's output folder, opened once (following links in the path as given),
// and the only way to the folders below it: each is opened or created relative to
// the one above, never through a link, so that nothing is ever written outside it,
// whatever links the tree holds.
class OutputTree {
 public:
  // Throws FileError naming the folder when it cannot be opened.
  explicit OutputTree(const std::filesystem::path& output_dir);

  const std::filesystem::path& path() const { return path_; }
  const platform::FolderHandle& handle() const { return handle_; }
  // The longest file name the output folder accepts, in bytes.
  std::size_t name_limit() const { return name_limit_; }

  // The folder that the file wanted goes in, opened, with the missing folders on
  // the way created. wanted must lie below the output folder, spelled from path().
  // Throws FileError naming the folder that cannot be created or opened, or the link
  // met in its place; NameTooLong when a folder's name is longer than the folder
  // above allows.
  OpenFolder folder_of(const std::filesystem::path& wanted) const;

 private:
  std::filesystem::path path_;
  platform::FolderHandle handle_;
  std::size_t name_limit_ = 0;
};

// Throws NameTooLong naming folder / name when name is longer than folder allows.
void check_name_length(const platform::FolderHandle& folder, const std::string& name);

}  // namespace vorlen
