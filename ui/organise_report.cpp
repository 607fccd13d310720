#include "organise_report.h"

#include "batch/log_organiser.h"
#include "core_text.h"
#include "window_texts.h"

namespace {

// One line per skipped file, "path: reason", the ones past the limit counted.
QString skipped_list(const std::vector<vorlen::FileError>& skipped) {
  QString list;
  const auto total = static_cast<qsizetype>(skipped.size());
  for (qsizetype i = 0; i < total && i < listed_skipped_files; ++i) {
    const vorlen::FileError& error = skipped[static_cast<std::size_t>(i)];
    list += QStringLiteral("\n- %1: %2").arg(file_named_by(error), text_from_utf8(error.reason()));
  }
  if (total > listed_skipped_files) {
    list += QStringLiteral("\n... and %1 more files").arg(total - listed_skipped_files);
  }
  return list;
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
    message +=
        QStringLiteral("\n\nFiles left unread before it stopped:") + skipped_list(result.skipped);
  }
  return {window_texts::organise_error_title, message};
}

ErrorBox skipped_box(const vorlen::OrganiseResult& result) {
  return {window_texts::organise_skipped_title,
          QStringLiteral("Every other file was organised, but %1 left unread:")
                  .arg(result.skipped.size() == 1
                           ? QStringLiteral("this file was")
                           : QStringLiteral("these %1 files were").arg(result.skipped.size())) +
              skipped_list(result.skipped)};
}

}  // namespace

std::optional<ErrorBox> organise_error_box(const vorlen::OrganiseResult& result) {
  if (result.refused) return refused_box(*result.refused);
  if (result.stopped) return stopped_box(result);
  if (!result.skipped.empty()) return skipped_box(result);
  return std::nullopt;
}
