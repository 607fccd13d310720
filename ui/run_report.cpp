/*
 * Turns the counts and failures of a run into the texts the window shows: progress, the status
 * after a cancelled cleaning, and the box of failed files. The functions keep no state. A place or
 * percentage that does not apply becomes an empty string, so one pattern serves both the
 * single-file and the multi-file run.
 */
#include "run_report.h"

#include <algorithm>

#include "cleaning/clean_file.h"
#include "core_text.h"
#include "organise/log_organiser.h"
#include "window_texts.h"

namespace vorlen::ui {

namespace {

// The leading space belongs to the result, so an empty one leaves no gap in the sentence around
// it.
QString of_list(ListPlace place) {
  return place.count == 0 ? QString()
                          : QStringLiteral(" file %1 of %2").arg(place.number).arg(place.count);
}

// " 41%": the bytes read of the input's size, at most 100 (a log that grows during
// the run can pass the size it had at the start); nothing when the size is unknown.
QString percent_read(const vorlen::CleanProgress& progress) {
  if (progress.input_size == 0) return QString();
  const double read = static_cast<double>(std::min(progress.bytes_read, progress.input_size));
  // The cast drops the fraction: 999 of 1000 bytes gives 99.9 and shows as 99%, not as finished.
  return QStringLiteral(" %1%").arg(
      static_cast<int>(100 * read / static_cast<double>(progress.input_size)));
}

// "1 file", "2 files": the count with its noun in the singular or the plural.
QString counted(std::uint64_t count, const QString& one, const QString& many) {
  return QStringLiteral("%1 %2").arg(grouped_number(count), count == 1 ? one : many);
}

}  // namespace

QString clean_progress_text(const vorlen::CleanProgress& progress, ListPlace place) {
  return QStringLiteral("Processing%1...%2 (%3 lines)")
      .arg(of_list(place))
      .arg(percent_read(progress))
      .arg(grouped_number(progress.counts.orig_lines));
}

QString organise_progress_text(const vorlen::OrganiseProgress& done) {
  return QStringLiteral("Organising... %1, %2")
      .arg(counted(done.files, QStringLiteral("file"), QStringLiteral("files")),
           counted(done.lines, QStringLiteral("line"), QStringLiteral("lines")));
}

QString cancelled_status(ListPlace place, bool inside_the_file) {
  if (place.count == 0)
    return QStringLiteral("Processing cancelled! (the output was left as it was)");
  // Place 2 of 5 gives "Processing cancelled after file 2 of 5!".
  if (!inside_the_file) return QStringLiteral("Processing cancelled after%1!").arg(of_list(place));
  return QStringLiteral("Processing cancelled at%1! (its output was left as it was)")
      .arg(of_list(place));
}

// An empty list would get the plural text with a count of 0; the callers ask only when there are
// failures.
ErrorBox processing_failures_box(const std::vector<vorlen::FileError>& failures) {
  if (failures.size() == 1) {
    return {window_texts::processing_error_title,
            QStringLiteral("The log was not cleaned.\n\n") + file_and_reason(failures.front())};
  }
  return {window_texts::processing_error_title,
          QStringLiteral("These %1 logs could not be read or written, so they were not cleaned:")
                  .arg(failures.size()) +
              listed(failures, [](const vorlen::FileError& error) {
                // Both texts go in with one call of arg, so a "%2" inside a file name is not taken
                // for the place of the reason.
                return QStringLiteral("- %1: %2")
                    .arg(file_named_by(error), text_from_utf8(error.reason()));
              })};
}

}  // namespace vorlen::ui
