#include "path_text.h"

#include <QFile>

std::filesystem::path path_from_text(const QString& text) {
  return std::filesystem::path(QFile::encodeName(text).toStdString());
}

QString text_from_path_bytes(const std::string& bytes) {
  return QFile::decodeName(QByteArray::fromStdString(bytes));
}

QString directory_part(const QString& path) {
  const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
  if (last < 0) return QString();
  QString head = path.left(last + 1);
  const bool all_separators = head.count(QLatin1Char('/')) == head.size();
  if (!all_separators) {
    while (head.endsWith(QLatin1Char('/'))) head.chop(1);
  }
  return head;
}
