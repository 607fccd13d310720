#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace vorlen::ui {

// Conversions between the text of an entry and a path of the file system. On Windows
// a file name is UTF-16 and goes through as it is; on macOS it is UTF-8 as typed (not
// decomposed); on other POSIX systems it is bytes, in the local 8-bit encoding of file
// names.
std::filesystem::path path_from_text(const QString& text);
QString text_from_path(const std::filesystem::path& path);

// A path as the core holds it in text (UTF-8 on Windows, the bytes elsewhere).
QString text_from_path_bytes(const std::string& bytes);

// The core's text of a path typed into an entry.
std::string path_bytes_from_text(const QString& text);

// The directory part of a path by the system's rules: its parent, with separators at
// its end dropped unless it is a root, which keeps its separator ("C:\" on Windows,
// "/" elsewhere); empty for a bare file name.
QString directory_part(const QString& path);

}  // namespace vorlen::ui
