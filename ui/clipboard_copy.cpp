/*
 * Copies the whole result of the present settings: copy() takes a snapshot of them, a worker
 * computes the text, and finish() puts it on the clipboard. Refusals, progress and success share
 * the one status label. Both copy() and forget() drop a request still going before they touch the
 * label, so that the message shown belongs to the latest action.
 */
#include "clipboard_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <utility>

#include "cleaning/format_table.h"
#include "core_text.h"
#include "latest_request.h"

namespace vorlen::ui {

ClipboardCopy::ClipboardCopy(PreviewPane::Source source, QLabel* status, QObject* parent)
    : QObject(parent),
      source_(std::move(source)),
      status_(status),
      requests_(new LatestRequest(this)) {}

// Shows the label each time, since forget() hides it.
void ClipboardCopy::tell(const QString& text) {
  status_->setText(text);
  status_->show();
}

void ClipboardCopy::forget() {
  requests_->drop();
  status_->clear();
  status_->hide();
}

void ClipboardCopy::copy() {
  requests_->drop();  // an older copy still going is not shown
  PreviewPane::Settings settings = source_();
  if (settings.input.empty()) {
    tell(QStringLiteral("Choose an input file first. Nothing was copied."));
    return;
  }
  if (!settings.problem.isEmpty()) {
    tell(settings.problem + QStringLiteral(". Nothing was copied."));
    return;
  }
  tell(QStringLiteral("Copying..."));
  // Read before options is moved into the work below; finish() needs the format this result was
  // made in.
  const vorlen::OutputFormat format = settings.options.output.format;
  requests_->run(
      [input = std::move(settings.input),
       options = std::move(settings.options)](const LatestRequest::Stale& stale) {
        return preview::run({input, options, stale, 0, max_copy_bytes});
      },
      [this, format](const preview::Result& result) { finish(result, format); });
}

void ClipboardCopy::finish(const preview::Result& result, vorlen::OutputFormat format) {
  if (!result.error.isEmpty()) {
    tell(result.error + QStringLiteral(" Nothing was copied."));
    return;
  }
  // The size counts UTF-8 bytes: exactly 8,388,608 still pass, one more is refused.
  if (result.text.size() > max_copy_bytes) {
    tell(
        QStringLiteral("The result is over 8 MB, too large for the clipboard. Nothing was "
                       "copied: write it to a file with \"Process!\" instead."));
    return;
  }
  const QString text =
      QString::fromUtf8(result.text.data(), static_cast<qsizetype>(result.text.size()));
  // The clipboard takes ownership of data in setMimeData(), so it is not deleted here.
  auto* data = new QMimeData;
  data->setText(text);
  if (vorlen::output_format_row(format).markup == vorlen::Markup::html) data->setHtml(text);
  QGuiApplication::clipboard()->setMimeData(data);
  tell(QStringLiteral("Copied %1 lines to the clipboard.")
           .arg(grouped_number(result.counts.filtered_lines)));
}

}  // namespace vorlen::ui
