/*
 * Builds the texts that report a file search: button text during the run, the hit count, the
 * summaries once it has ended or was stopped, and the box for unread files. The public functions
 * fill sentence patterns from the small helpers above them, so units, digit grouping and plurals
 * come out the same everywhere. They hold no state: all figures come in as arguments, and the time
 * in milliseconds.
 */
#include "search_text.h"

#include "core_text.h"
#include "platform/file_error.h"
#include "search/search_run.h"
#include "search/search_sink.h"

namespace vorlen::ui {

namespace {

// Decimal megabytes, a million bytes each, with one decimal: 3,400,000 bytes give "3.4 MB" and
// 40,000 give "0.0 MB".
QString megabytes(std::uint64_t bytes) {
  return QString::number(static_cast<double>(bytes) / 1e6, 'f', 1) + QStringLiteral(" MB");
}

// Exactly 1 takes the singular; 0 takes the plural, as in "0 hits".
QString counted(std::uint64_t count, const QString& one, const QString& many) {
  return grouped_number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

QString hits(std::uint64_t found) {
  return counted(found, QStringLiteral("hit"), QStringLiteral("hits"));
}

// " (the first 100,000 shown)" when the table holds fewer hits than were found.
QString shown_part(std::uint64_t found, std::uint64_t shown) {
  // The text brings its own leading space, so a pattern puts its marker directly after the word
  // before it and has no stray space when this is empty.
  return found > shown ? QStringLiteral(" (the first %1 shown)").arg(grouped_number(shown))
                       : QString();
}

}  // namespace

QString searching_text(const vorlen::SearchProgress& progress) {
  return QStringLiteral("Searching... %1, %2")
      .arg(counted(progress.files, QStringLiteral("file"), QStringLiteral("files")),
           megabytes(progress.bytes));
}

QString hits_text(std::uint64_t found, std::uint64_t shown) {
  return hits(found) + QStringLiteral(" so far") + shown_part(found, shown);
}

QString summary_text(const vorlen::SearchSummary& summary, std::uint64_t shown,
                     std::int64_t milliseconds) {
  // The plural follows the files searched, not those with hits: 3 of 12 gives "3 of 12 files". 234
  // milliseconds show as "0.2".
  return QStringLiteral("%1 in %2 of %3%4 (%5 searched in %6 s)")
      .arg(hits(summary.hits), grouped_number(summary.files_with_hits),
           counted(summary.files, QStringLiteral("file"), QStringLiteral("files")),
           shown_part(summary.hits, shown), megabytes(summary.bytes),
           QString::number(static_cast<double>(milliseconds) / 1000.0, 'f', 1));
}

QString stopped_text(std::uint64_t found, std::uint64_t shown,
                     const vorlen::SearchProgress& progress) {
  return QStringLiteral("Stopped: %1 in %2%3 (%4 searched)")
      .arg(hits(found), counted(progress.files, QStringLiteral("file"), QStringLiteral("files")),
           shown_part(found, shown), megabytes(progress.bytes));
}

ErrorBox search_failures_box(const std::vector<vorlen::FileError>& first, std::uint64_t failed) {
  QString message =
      (failed == 1 ? QStringLiteral("This file could not be read, so it was not searched:")
                   : QStringLiteral("%1 files could not be read, so they were not searched:")
                         .arg(grouped_number(failed))) +
      listed(first, [](const vorlen::FileError& error) {
        // Both values go in with one arg() call, so a "%2" inside a file name stays as it is
        // instead of being filled with the reason.
        return QStringLiteral("- %1: %2").arg(file_named_by(error), text_from_utf8(error.reason()));
      });
  // The counts are unsigned, so the test also keeps the subtraction from wrapping. With 25 failed
  // and 20 listed, the last line counts 5 more.
  if (failed > first.size()) {
    message += QStringLiteral("\n... and %1 more files").arg(failed - first.size());
  }
  return {QStringLiteral("Files not searched"), message};
}

}  // namespace vorlen::ui
