// Paths for the Windows file calls: the long-path prefix, links, final paths.
#include "platform/windows_paths.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "platform/native_access.h"
#include "platform/path_utf8.h"
#include "platform/system_errors.h"

namespace vorlen::platform {
namespace {

namespace fs = std::filesystem;

// Below this length every call takes a path as it is (MAX_PATH, less room for the
// 8.3 name that CreateDirectoryW keeps in reserve).
constexpr std::size_t plain_path_limit = 248;

constexpr std::wstring_view long_prefix = L"\\\\?\\";
constexpr std::wstring_view long_unc_prefix = L"\\\\?\\UNC\\";

}  // namespace

std::wstring native_path(const fs::path& path) {
  const std::wstring& text = path.native();
  if (text.size() < plain_path_limit || text.starts_with(long_prefix)) return text;
  std::wstring full = fs::absolute(path).lexically_normal().native();
  std::replace(full.begin(), full.end(), L'/', L'\\');
  if (full.starts_with(L"\\\\")) return std::wstring(long_unc_prefix) + full.substr(2);
  return std::wstring(long_prefix) + full;
}

bool is_link(const FileHandle& handle) {
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!::GetFileInformationByHandleEx(NativeAccess::native(handle), FileAttributeTagInfo, &tag,
                                      sizeof tag)) {
    throw_last_windows_error(handle.path(), "cannot look at it");
  }
  // Only reparse points that name another file are links; the others (cloud and
  // deduplicated files) are read through as ordinary files.
  return (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
         IsReparseTagNameSurrogate(tag.ReparseTag);
}

fs::path final_path(const FileHandle& handle) {
  std::wstring text(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = ::GetFinalPathNameByHandleW(NativeAccess::native(handle), text.data(),
                                                     static_cast<DWORD>(text.size()),
                                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) throw_last_windows_error(handle.path(), "cannot find where it leads");
    if (length < text.size()) {
      text.resize(length);
      break;
    }
    text.resize(length);
  }
  if (text.starts_with(long_unc_prefix)) {
    text = L"\\\\" + text.substr(long_unc_prefix.size());
  } else if (text.starts_with(long_prefix)) {
    text = text.substr(long_prefix.size());
  }
  return fs::path(text);
}

std::size_t component_limit(void* native_handle) {
  DWORD limit = 0;
  if (!::GetVolumeInformationByHandleW(native_handle, nullptr, 0, nullptr, &limit, nullptr, nullptr,
                                       0) ||
      limit == 0) {
    return 255;
  }
  return limit;
}

}  // namespace vorlen::platform
