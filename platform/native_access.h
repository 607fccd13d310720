#pragma once

// The way from the platform's .cpp files to the native handle inside a FileHandle or
// FolderHandle. Nothing outside platform/ includes this.

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>

#include "platform/files.h"
#include "platform/folders.h"

namespace vorlen::platform {

struct NativeAccess {
  using Native = FileHandle::Native;
  static FileHandle wrap(Native native, std::string path) {
    return FileHandle(native, std::move(path));
  }
  static Native native(const FileHandle& handle) { return handle.native_; }
  static Native native(const FolderHandle& folder) { return folder.handle_.native_; }
};

#ifdef _WIN32
// What GetFileInformationByHandle tells of an open handle; a pipe or a console is
// of kind other, with no identity.
FileInfo info_of_handle(void* handle, const std::string& path);
// A link (a reparse point) met where links are not followed: a FileError naming it.
[[noreturn]] void refuse_link(const std::string& path);
#else
FileInfo info_from_status(const struct stat& status);
#endif

}  // namespace vorlen::platform
