#pragma once

// Windows paths as the system takes them, and what an open handle tells of its path.
// Only the platform's Windows .cpp files include this.

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/files.h"

namespace vorlen::platform {

// The path as CreateFileW takes it: an absolute path too long for the old limit of
// 260 characters gets the \\?\ prefix (\\?\UNC\ for a share), made absolute and
// normal first, since the prefix turns off the system's own clean-up.
std::wstring native_path(const std::filesystem::path& path);

// The handle stands for a link (a symbolic link or a junction), not for what it leads to.
bool is_link(const FileHandle& handle);

// Where the open file really is, links followed, without the \\?\ prefix when the
// path is short enough to need none.
std::filesystem::path final_path(const FileHandle& handle);

// The longest file name, in UTF-16 code units, that the volume of an open handle accepts.
std::size_t component_limit(void* native_handle);

}  // namespace vorlen::platform
