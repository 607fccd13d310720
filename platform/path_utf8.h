#pragma once

// Paths and text. The program keeps every text, file names included, as UTF-8 in
// std::string. On POSIX systems a file name is bytes and passes through unchanged
// (bytes that are not UTF-8 included); on Windows it is UTF-16 and is converted
// from and to UTF-8, never through the local code page.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vorlen::platform {

inline std::filesystem::path path_from_utf8(std::string_view text) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
  return std::filesystem::path(std::string(text));
#endif
}

inline std::string path_to_utf8(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
#else
  return path.string();
#endif
}

// A relative path as text kept in files that may move between systems: its parts
// joined by "/" on every system ("\\" is a separator only on Windows).
inline std::string generic_path_to_utf8(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
#else
  return path.generic_string();
#endif
}

// The length of a file name in the units that name length limits count: bytes on
// POSIX systems, UTF-16 code units on Windows.
inline std::size_t native_name_length(std::string_view name) {
  return path_from_utf8(name).native().size();
}

}  // namespace vorlen::platform
