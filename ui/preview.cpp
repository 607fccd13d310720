// The preview beside the settings: the current settings run on the chosen input
// into memory, on a worker thread, a moment after the last change.
#include "preview.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTextBrowser>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include "core_text.h"
#include "gui.h"
#include "path_text.h"
#include "platform/files.h"
#include "platform/path_utf8.h"
#include "toggle_button.h"

namespace vorlen::ui {

namespace preview {
namespace {

// Stops the run as soon as a newer preview is asked for.
class StaleObserver final : public vorlen::CleanRunObserver {
 public:
  explicit StaleObserver(const std::function<bool()>& stale) : stale_(stale) {}
  bool cancelled() override { return stale_ && stale_(); }

 private:
  const std::function<bool()>& stale_;
};

constexpr int debounce_ms = 200;

}  // namespace

Result run(const Request& request) {
  Result result;
  if (request.input.empty()) {
    result.error = QStringLiteral("Choose an input file to see a preview.");
    return result;
  }
  try {
    vorlen::platform::FileHandle file = vorlen::platform::open_input(request.input);
    const vorlen::platform::FileInfo info = file.info();
    vorlen::FileSource source(file);
    StaleObserver observer(request.stale);
    const vorlen::CleanResult run = vorlen::clean_to_memory(
        {source, vorlen::platform::path_to_utf8(request.input), info.identity, info.size},
        result.text, request.options, max_kept_lines, &observer);
    result.counts = run.counts;
    result.complete = run.ok() && run.counts.filtered_lines < max_kept_lines;
    if (run.error) result.error = text_from_utf8(run.error->what());
  } catch (const vorlen::FileError& error) {
    result.error = text_from_utf8(error.what());
  }
  return result;
}

QString counts_text(const Result& result) {
  if (result.complete) return text_from_utf8(vorlen::processing_done_text(result.counts));
  return QStringLiteral("Preview: the first %1 kept lines (%2 lines read)")
      .arg(result.counts.filtered_lines)
      .arg(result.counts.orig_lines);
}

}  // namespace preview

QWidget* GUI::build_preview_pane() {
  auto* pane = new QWidget(this);
  pane->setObjectName(QStringLiteral("frm_preview"));
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(3, 0, 3, 0);
  lbl_preview_counts = new QLabel(pane);
  lbl_preview_counts->setObjectName(QStringLiteral("lbl_preview_counts"));
  lbl_preview_counts->setWordWrap(true);
  txt_preview = new QTextBrowser(pane);
  txt_preview->setObjectName(QStringLiteral("txt_preview"));
  txt_preview->setReadOnly(true);
  txt_preview->setOpenLinks(false);
  txt_preview->setAccessibleName(QStringLiteral("Preview"));
  column->addWidget(lbl_preview_counts);
  column->addWidget(txt_preview, 1);

  preview_timer = new QTimer(this);
  preview_timer->setSingleShot(true);
  preview_timer->setInterval(preview::debounce_ms);
  connect(preview_timer, &QTimer::timeout, this, &GUI::start_preview);
  return pane;
}

void GUI::follow_settings_for_preview() {
  for (const FlagRow& row : flag_rows()) {
    connect(this->*row.button, &QAbstractButton::toggled, this, &GUI::settings_changed);
  }
  for (ToggleButton* button : btn_chan_toggle) {
    connect(button, &QAbstractButton::toggled, this, &GUI::settings_changed);
  }
  for (ToggleButton* button : btn_sys_toggle) {
    connect(button, &QAbstractButton::toggled, this, &GUI::settings_changed);
  }
  for (QLineEdit* entry : {ent_input, ent_charname}) {
    connect(entry, &QLineEdit::textChanged, this, &GUI::settings_changed);
  }
}

void GUI::settings_changed() {
  if (preview_timer) preview_timer->start();  // restarted: a moment after the last change
}

void GUI::set_preview_worker(preview::Worker worker) {
  preview_worker = std::move(worker);
}

void GUI::start_preview() {
  const std::uint64_t generation = ++*preview_generation;
  preview::Request request;
  if (!ent_input->text().isEmpty()) request.input = path_from_text(ent_input->text());
  request.options = cleaning_options();
  const QString problem = scene_problem();
  request.stale = [counter = preview_generation, generation] { return *counter != generation; };
  preview_pool->start(
      [this, request = std::move(request), generation, problem, worker = preview_worker] {
        preview::Result result;
        if (problem.isEmpty()) {
          result = worker(request);
        } else {
          result.error = problem;
        }
        QMetaObject::invokeMethod(
            this,
            [this, result = std::move(result), generation, format = request.options.output.format] {
              show_preview(result, generation, format);
            },
            Qt::QueuedConnection);
      });
}

void GUI::show_preview(const preview::Result& result, std::uint64_t generation,
                       vorlen::OutputFormat format) {
  if (generation != *preview_generation) return;  // a newer preview is on its way
  if (!result.error.isEmpty()) {
    lbl_preview_counts->setText(result.error);
    txt_preview->clear();
    return;
  }
  lbl_preview_counts->setText(preview::counts_text(result));
  const QString text =
      QString::fromUtf8(result.text.data(), static_cast<qsizetype>(result.text.size()));
  if (format == vorlen::OutputFormat::html) {
    txt_preview->setHtml(text);
  } else {
    txt_preview->setPlainText(text);
  }
}

void GUI::finish_preview_workers() {
  preview_pool->waitForDone();
}

}  // namespace vorlen::ui
