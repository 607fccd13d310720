/*
 * Shows a followed log in a text view, with its counts in a label. start readies the view and then
 * the follower, whose batches reach show; stop ends the following before it gives up the view.
 */
#include "live_preview.h"

#include <QLabel>
#include <utility>

#include "platform/path_utf8.h"
#include "preview.h"

namespace vorlen::ui {

namespace {

constexpr std::size_t shown_lines = preview::max_kept_lines;

}  // namespace

LivePreview::LivePreview(QObject* receiver, QTextEdit* view, QLabel* counts,
                         std::function<void()> grew)
    : view_(view, shown_lines),
      counts_(counts),
      grew_(std::move(grew)),
      follower_(receiver, shown_lines, [this](const LiveNews& news) { show(news); }) {}

void LivePreview::start(const std::filesystem::path& input,
                        const vorlen::CleaningOptions& options) {
  // Stopped first, so that no news of the old log reaches the view made ready below.
  follower_.stop();
  note_.clear();
  vorlen::FormatOptions format = options.output;
  format.colors = options.keep_color;
  view_.begin(format, vorlen::platform::path_to_utf8(input.filename()));
  counts_->setText(live_counts_text({}, shown_lines));
  follower_.start(input, options);
}

void LivePreview::stop() {
  follower_.stop();
  view_.end();
}

// A note comes in one batch only, so note_ keeps it under the counts of later ones. An error takes
// the place of both.
void LivePreview::show(const LiveNews& news) {
  view_.add(news.lines);
  if (!news.lines.empty() && grew_) grew_();
  if (!news.note.isEmpty()) note_ = news.note;
  if (!news.error.isEmpty()) {
    counts_->setText(news.error);
    return;
  }
  const QString counts = live_counts_text(news.counts, shown_lines);
  counts_->setText(note_.isEmpty() ? counts : counts + QLatin1Char('\n') + note_);
}

QString live_counts_text(const vorlen::LineCounts& counts, std::size_t shown) {
  QString text = QStringLiteral("Live: %1 lines kept out of %2 original lines")
                     .arg(counts.filtered_lines)
                     .arg(counts.orig_lines);
  // With shown at 100, 100 kept lines add nothing and 101 add "(the last 100 shown)".
  if (counts.filtered_lines > shown) text += QStringLiteral(" (the last %1 shown)").arg(shown);
  return text;
}

}  // namespace vorlen::ui
