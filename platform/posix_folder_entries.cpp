// Entries of an open folder on POSIX systems: fstatat, never following links.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/folder_entries.h"
#include "platform/native_access.h"
#include "platform/system_errors.h"

namespace vorlen::platform {

bool name_taken_in(const FolderHandle& folder, std::string_view name) {
  const std::string name_text(name);
  struct stat status {};
  if (::fstatat(NativeAccess::native(folder), name_text.c_str(), &status, AT_SYMLINK_NOFOLLOW) ==
      0) {
    return true;
  }
  const int error = errno;
  if (error == ENOENT) return false;
  throw_error((folder.path() / name).string(), "cannot look at it", error);
}

}  // namespace vorlen::platform
