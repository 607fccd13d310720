/*
 * Turns UTF-8 strings, file errors and counts from the core into texts for the window.
 */
#include "core_text.h"

#include <QLocale>

#include "path_text.h"
#include "platform/file_error.h"

namespace vorlen::ui {

QString text_from_utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString file_named_by(const vorlen::FileError& error) {
  return error.path().empty() ? QStringLiteral("(no file name given)")
                              : text_from_path_bytes(error.path());
}

QString file_and_reason(const vorlen::FileError& error) {
  // One arg() call fills both places, so a "%1" within a file name is not replaced by the reason.
  return QStringLiteral("File: %1\nReason: %2")
      .arg(file_named_by(error), text_from_utf8(error.reason()));
}

QString grouped_number(std::uint64_t count) {
  // A fixed locale keeps the commas whatever the system's language.
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(qulonglong{count});
}

}  // namespace vorlen::ui
