#include "path_text.h"

#include <QFile>

#include "platform/path_utf8.h"

namespace fs = std::filesystem;

namespace vorlen::ui {

fs::path path_from_text(const QString& text) {
#if defined(_WIN32)
  return fs::path(text.toStdU16String());
#elif defined(__APPLE__)
  return fs::path(text.toStdString());  // UTF-8 as typed; encodeName would decompose it
#else
  return fs::path(QFile::encodeName(text).toStdString());
#endif
}

QString text_from_path(const fs::path& path) {
#if defined(_WIN32)
  return QString::fromStdU16String(path.u16string());
#elif defined(__APPLE__)
  return QString::fromStdString(path.native());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

QString text_from_path_bytes(const std::string& bytes) {
  return text_from_path(vorlen::platform::path_from_utf8(bytes));
}

std::string path_bytes_from_text(const QString& text) {
  return vorlen::platform::path_to_utf8(path_from_text(text));
}

QString directory_part(const QString& text) {
  const fs::path path = path_from_text(text);
  if (!path.has_relative_path()) return text;  // a root (or nothing) is its own directory
  fs::path parent = path.parent_path();
  // "a//b" has the parent "a//" on some systems: separators at the end go, a root's stay.
  while (parent.has_relative_path() && parent.filename().empty()) parent = parent.parent_path();
  return text_from_path(parent);
}

}  // namespace vorlen::ui
