#include "clipboard_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMetaObject>
#include <QMimeData>
#include <QThreadPool>
#include <utility>

#include "cleaning/format_table.h"
#include "core_text.h"

namespace vorlen::ui {

ClipboardCopy::ClipboardCopy(PreviewPane::Source source, QLabel* status, QObject* parent)
    : QObject(parent),
      source_(std::move(source)),
      status_(status),
      pool_(std::make_unique<QThreadPool>()) {
  pool_->setMaxThreadCount(2);  // an older copy still stopping, and the newest
}

ClipboardCopy::~ClipboardCopy() {
  ++*generation_;
  pool_->waitForDone();
}

void ClipboardCopy::tell(const QString& text) {
  status_->setText(text);
  status_->show();
}

void ClipboardCopy::copy() {
  const std::uint64_t generation = ++*generation_;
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
  preview::Request request{std::move(settings.input), std::move(settings.options),
                           [counter = generation_, generation] { return *counter != generation; },
                           0, max_copy_bytes};
  pool_->start([this, request = std::move(request), generation] {
    preview::Result result = preview::run(request);
    QMetaObject::invokeMethod(
        this,
        [this, result = std::move(result), generation, format = request.options.output.format] {
          finish(result, generation, format);
        },
        Qt::QueuedConnection);
  });
}

void ClipboardCopy::finish(const preview::Result& result, std::uint64_t generation,
                           vorlen::OutputFormat format) {
  if (generation != *generation_) return;  // a newer copy is on its way
  if (!result.error.isEmpty()) {
    tell(result.error + QStringLiteral(" Nothing was copied."));
    return;
  }
  if (result.text.size() > max_copy_bytes) {
    tell(
        QStringLiteral("The result is over 8 MB, too large for the clipboard. Nothing was "
                       "copied: write it to a file with \"Process!\" instead."));
    return;
  }
  const QString text =
      QString::fromUtf8(result.text.data(), static_cast<qsizetype>(result.text.size()));
  auto* data = new QMimeData;
  data->setText(text);
  if (vorlen::output_format_row(format).markup == vorlen::Markup::html) data->setHtml(text);
  QGuiApplication::clipboard()->setMimeData(data);
  tell(QStringLiteral("Copied %1 lines to the clipboard.")
           .arg(grouped_number(result.counts.filtered_lines)));
}

}  // namespace vorlen::ui
