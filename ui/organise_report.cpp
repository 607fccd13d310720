#include "organise_report.h"

#include <QStringList>

#include "batch/log_organiser.h"
#include "core_text.h"
#include "window_texts.h"

namespace {

// "- path: reason" for a file left unread.
QString skipped_line(const vorlen::FileError& error) {
  return QStringLiteral("- %1: %2").arg(file_named_by(error), text_from_utf8(error.reason()));
}

// "- path: N lines filed, then reason" for a file read only in part.
QString partly_line(const vorlen::PartlyOrganised& partly) {
  return QStringLiteral("- %1: %2 lines filed, then %3")
      .arg(file_named_by(partly.error))
      .arg(partly.lines)
      .arg(text_from_utf8(partly.error.reason()));
}

// One line per file, each after a line break, the ones past the limit counted.
template <typename Item, typename Line>
QString listed(const std::vector<Item>& items, Line line) {
  QString list;
  const auto total = static_cast<qsizetype>(items.size());
  for (qsizetype i = 0; i < total && i < listed_skipped_files; ++i) {
    list += QLatin1Char('\n') + line(items[static_cast<std::size_t>(i)]);
  }
  if (total > listed_skipped_files) {
    list += QStringLiteral("\n... and %1 more files").arg(total - listed_skipped_files);
  }
  return list;
}

QString these_files(std::size_t count) {
  return count == 1 ? QStringLiteral("this file was")
                    : QStringLiteral("these %1 files were").arg(count);
}

ErrorBox refused_box(const vorlen::FileError& error) {
  return {window_texts::organise_refused_title,
          QStringLiteral("Nothing was organised and no file was written.\n\n\"%1\": %2")
              .arg(file_named_by(error), text_from_utf8(error.reason()))};
}

ErrorBox stopped_box(const vorlen::OrganiseResult& result) {
  QString message = QStringLiteral(
                        "Organising stopped: a file could not be written. The files written "
                        "before it stay as they are.\n\n") +
                    file_and_reason(*result.stopped);
  if (!result.skipped.empty()) {
    message += QStringLiteral("\n\nFiles left unread before it stopped:") +
               listed(result.skipped, skipped_line);
  }
  if (!result.partly.empty()) {
    message += QStringLiteral("\n\nFiles partly organised before it stopped:") +
               listed(result.partly, partly_line);
  }
  return {window_texts::organise_error_title, message};
}

// The files left unread and those read only in part, after the run went on with the others.
ErrorBox unfinished_box(const vorlen::OrganiseResult& result) {
  QStringList parts;
  if (!result.skipped.empty()) {
    parts << these_files(result.skipped.size()) + QStringLiteral(" left unread:") +
                 listed(result.skipped, skipped_line);
  }
  if (!result.partly.empty()) {
    parts << these_files(result.partly.size()) +
                 QStringLiteral(
                     " only partly organised: reading failed, the lines before the "
                     "failure are filed:") +
                 listed(result.partly, partly_line);
  }
  return {result.partly.empty() ? window_texts::organise_skipped_title : organise_partly_title,
          QStringLiteral("Every other file was organised, but ") +
              parts.join(QStringLiteral("\n\nand "))};
}

}  // namespace

std::optional<ErrorBox> organise_error_box(const vorlen::OrganiseResult& result) {
  if (result.refused) return refused_box(*result.refused);
  if (result.stopped) return stopped_box(result);
  if (!result.skipped.empty() || !result.partly.empty()) return unfinished_box(result);
  return std::nullopt;
}
