/*
 * Shows a preview that is recomputed in the background after settings change. Each change restarts
 * a timer; when it fires, start() reads the settings and either lets LivePreview follow the input
 * or sends a still run to the thread pool, whose result returns to the GUI thread through a queued
 * call. A generation counter ties these together: each start raises it, which marks older runs as
 * stale and makes show_result drop what they deliver.
 */
#include "preview_pane.h"

#include <QLabel>
#include <QMetaObject>
#include <QTextBrowser>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "cleaning/format_table.h"
#include "toggle_button.h"

namespace vorlen::ui {

namespace {

// Changes at 0 and 150 ms give one preview at about 350 ms, because the second restarts the wait.
constexpr int debounce_ms = 200;

}  // namespace

PreviewPane::PreviewPane(Source source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)), pool_(std::make_unique<QThreadPool>()) {
  setObjectName(QStringLiteral("frm_preview"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 0, 3, 0);
  btn_live = new ToggleButton(QStringLiteral("Live"), this);
  btn_live->setObjectName(QStringLiteral("btn_live"));
  btn_live->setToolTip(QStringLiteral("Follow the input as the game writes it"));
  connect(btn_live, &ToggleButton::toggled, this, &PreviewPane::live_toggled);
  lbl_preview_counts = new QLabel(this);
  lbl_preview_counts->setObjectName(QStringLiteral("lbl_preview_counts"));
  lbl_preview_counts->setWordWrap(true);
  txt_preview = new QTextBrowser(this);
  txt_preview->setObjectName(QStringLiteral("txt_preview"));
  txt_preview->setReadOnly(true);
  txt_preview->setOpenLinks(false);
  txt_preview->setAccessibleName(QStringLiteral("Preview"));
  column->addWidget(btn_live, 0, Qt::AlignLeft);
  column->addWidget(lbl_preview_counts);
  column->addWidget(txt_preview, 1);

  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  timer_->setInterval(debounce_ms);
  connect(timer_, &QTimer::timeout, this, &PreviewPane::start);
  pool_->setMaxThreadCount(2);  // a stale run still stopping, and the newest
  live_ = std::make_unique<LivePreview>(this, txt_preview, lbl_preview_counts);
}

PreviewPane::~PreviewPane() {
  live_->stop();
  // Raised before the wait, so that running workers can see they are stale and stop early; the
  // wait is needed because they still use this.
  ++*generation_;
  finish_workers();
}

void PreviewPane::set_worker(preview::Worker worker) {
  worker_ = std::move(worker);
}

void PreviewPane::finish_workers() {
  pool_->waitForDone();
}

void PreviewPane::settings_changed() {
  timer_->start();  // restarted: a moment after the last change
}

// On, following starts at once; off, the still preview comes back.
void PreviewPane::live_toggled() {
  timer_->stop();
  start();
}

void PreviewPane::show_content(const QString& heading, const QString& html, const QString& anchor) {
  timer_->stop();
  live_->stop();  // Live goes on with the next setting change
  // Without this, a still run already under way would later replace the content set below.
  ++*generation_;
  lbl_preview_counts->setText(heading);
  txt_preview->setHtml(html);
  txt_preview->scrollToAnchor(anchor);
}

void PreviewPane::start() {
  const std::uint64_t generation = ++*generation_;
  Settings settings = source_();
  // With a problem or no input, Live falls through to the still run, where the reason reaches the
  // label as an error.
  if (btn_live->is_on() && settings.problem.isEmpty() && !settings.input.empty()) {
    live_->start(settings.input, settings.options);
    return;
  }
  live_->stop();
  // Input and options are moved out of settings here, while problem stays intact for the capture
  // below.
  preview::Request request{std::move(settings.input), std::move(settings.options),
                           [counter = generation_, generation] { return *counter != generation; }};
  pool_->start([this, request = std::move(request), generation, problem = settings.problem,
                worker = worker_] {
    preview::Result result;
    if (problem.isEmpty()) {
      result = worker(request);
    } else {
      result.error = problem;
    }
    // Widgets may be touched only on the GUI thread, so the worker posts its result there.
    QMetaObject::invokeMethod(
        this,
        [this, result = std::move(result), generation, format = request.options.output.format] {
          show_result(result, generation, format);
        },
        Qt::QueuedConnection);
  });
}

void PreviewPane::show_result(const preview::Result& result, std::uint64_t generation,
                              vorlen::OutputFormat format) {
  // A run may finish before it turns stale, its result still waiting in the event queue: one
  // started as 4 is dropped here if the counter has reached 5.
  if (generation != *generation_) return;  // a newer preview is on its way
  if (!result.error.isEmpty()) {
    lbl_preview_counts->setText(result.error);
    txt_preview->clear();
    return;
  }
  lbl_preview_counts->setText(preview::counts_text(result));
  const QString text =
      QString::fromUtf8(result.text.data(), static_cast<qsizetype>(result.text.size()));
  if (vorlen::output_format_row(format).markup == vorlen::Markup::html) {
    txt_preview->setHtml(text);
  } else {
    txt_preview->setPlainText(text);
  }
}

}  // namespace vorlen::ui
