#pragma once

// The way from the platform's .cpp files to the native handle inside a FileHandle or
// FolderHandle. Nothing outside platform/ includes this.

#include <sys/stat.h>

#include <string>

#include "platform/files.h"
#include "platform/folders.h"

namespace vorlen::platform {

struct NativeAccess {
  static FileHandle wrap(int fd, std::string path) { return FileHandle(fd, std::move(path)); }
  static int native(const FileHandle& handle) { return handle.native_; }
  static int native(const FolderHandle& folder) { return folder.handle_.native_; }
};

FileInfo info_from_status(const struct stat& status);

}  // namespace vorlen::platform
