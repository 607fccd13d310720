#include "preview_pane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "bbcode_view.h"
#include "latest_request.h"
#include "toggle_button.h"

namespace vorlen::ui {

namespace {

constexpr int debounce_ms = 200;

}  // namespace

PreviewPane::PreviewPane(Source source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)), requests_(new LatestRequest(this)) {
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
  btn_preview_code = new ToggleButton(QStringLiteral("Code"), this);
  btn_preview_code->setObjectName(QStringLiteral("btn_preview_code"));
  btn_preview_code->setToolTip(
      QStringLiteral("Show the BBCode, HTML or Markdown as it is written, not as it looks"));
  connect(btn_preview_code, &ToggleButton::toggled, this, &PreviewPane::render);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btn_live);
  buttons->addWidget(btn_preview_code);
  buttons->addStretch(1);
  column->addLayout(buttons);
  column->addWidget(lbl_preview_counts);
  column->addWidget(txt_preview, 1);

  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  timer_->setInterval(debounce_ms);
  connect(timer_, &QTimer::timeout, this, &PreviewPane::start);
  live_ = std::make_unique<LivePreview>(this, txt_preview, lbl_preview_counts,
                                        [this] { emit live_grew(); });
}

PreviewPane::~PreviewPane() {
  live_->stop();
}

void PreviewPane::set_worker(preview::Worker worker) {
  worker_ = std::move(worker);
}

void PreviewPane::finish_workers() {
  requests_->wait();
}

void PreviewPane::settings_changed() {
  timer_->start();  // restarted: a moment after the last change
}

// On, following starts at once; off, the still preview comes back.
void PreviewPane::live_toggled() {
  timer_->stop();
  start();
}

void PreviewPane::start() {
  Settings settings = source_();
  // The only problem settings have is a scene's range, which Live lets go.
  if (btn_live->is_on() && !settings.input.empty()) {
    requests_->drop();
    // Live follows the end of the log: a scene's limits would hide every new line.
    settings.options.scene.from.reset();
    settings.options.scene.to.reset();
    live_->start(settings.input, settings.options);
    tell_live();
    return;
  }
  live_->stop();
  tell_live();
  const vorlen::OutputFormat format = settings.options.output.format;
  requests_->run(
      [input = std::move(settings.input), options = std::move(settings.options),
       problem = settings.problem, worker = worker_](const LatestRequest::Stale& stale) {
        preview::Result result;
        if (problem.isEmpty()) {
          result = worker({input, options, stale});
        } else {
          result.error = problem;
        }
        return result;
      },
      [this, format](const preview::Result& result) { show_result(result, format); });
}

void PreviewPane::show_result(const preview::Result& result, vorlen::OutputFormat format) {
  if (!result.error.isEmpty()) {
    lbl_preview_counts->setText(result.error);
    text_.clear();
    txt_preview->clear();
    return;
  }
  lbl_preview_counts->setText(preview::counts_text(result));
  text_ = QString::fromUtf8(result.text.data(), static_cast<qsizetype>(result.text.size()));
  format_ = format;
  render();
}

void PreviewPane::tell_live() {
  if (live_->following() == was_following_) return;
  was_following_ = live_->following();
  emit live_changed(was_following_);
}

void PreviewPane::render() {
  if (live_->following() || text_.isNull()) return;  // Live shows its own lines
  if (btn_preview_code->is_on() || format_ == vorlen::OutputFormat::text) {
    txt_preview->setPlainText(text_);
  } else if (format_ == vorlen::OutputFormat::html) {
    txt_preview->setHtml(text_);
  } else if (format_ == vorlen::OutputFormat::bbcode) {
    txt_preview->setHtml(bbcode_to_html(text_));
  } else {
    txt_preview->setMarkdown(text_);
  }
}

}  // namespace vorlen::ui
