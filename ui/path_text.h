#pragma once

#include <QString>
#include <filesystem>
#include <string>

// Conversions between the text of an entry and a path of the file system, in the
// platform's encoding of file names.
std::filesystem::path path_from_text(const QString& text);
QString text_from_path_bytes(const std::string& bytes);

// The directory part of a path: the text before its last "/", with the "/" at its
// end dropped unless it is the root; empty for a bare file name.
QString directory_part(const QString& path);
