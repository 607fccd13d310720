#include "live_view.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "cleaning/format_table.h"

namespace vorlen::ui {

namespace {

QString html_end() {
  return QStringLiteral("</body>\n</html>\n");
}

// The style block of an HTML page's head, so that paragraphs added later look as
// those of the page.
QString style_of(const QString& page) {
  const QString open = QStringLiteral("<style>");
  const qsizetype begin = page.indexOf(open);
  const qsizetype end = page.indexOf(QStringLiteral("</style>"));
  if (begin < 0 || end < begin) return {};
  return page.mid(begin + open.size(), end - begin - open.size());
}

QString joined(const std::deque<std::string>& lines) {
  QString text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += QLatin1Char('\n');
    text += QString::fromUtf8(lines[i].data(), static_cast<qsizetype>(lines[i].size()));
  }
  return text;
}

// Where a block's top stands in the view, in pixels from the viewport's top.
int top_in_view(QTextEdit* view, const QTextBlock& block) {
  return view->cursorRect(QTextCursor(block)).top();
}

}  // namespace

LiveView::LiveView(QTextEdit* view, std::size_t max_lines) : view_(view), max_lines_(max_lines) {
  QScrollBar* bar = view_->verticalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
    if (active_) at_bottom_ = value >= bar->maximum();
  });
  // The text grew while the view was at its bottom: it stays there.
  connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
    if (active_ && at_bottom_) bar->setValue(maximum);
  });
}

void LiveView::begin(const vorlen::FormatOptions& format, const std::string& title) {
  active_ = true;
  at_bottom_ = true;
  html_ = vorlen::output_format_row(format.format).markup == vorlen::Markup::html;
  view_->document()->setUndoRedoEnabled(false);  // lines come for hours: keep no history
  if (!html_) {
    view_->setPlainText(QString());
    return;
  }
  std::string head;
  vorlen::make_line_formatter(format)->begin(head, title);
  html_head_ = QString::fromUtf8(head);
  view_->document()->setDefaultStyleSheet(style_of(html_head_));
  view_->setHtml(html_head_ + html_end());
}

void LiveView::add(const std::deque<std::string>& lines) {
  if (!active_ || lines.empty()) return;
  const bool at_bottom = at_bottom_;
  const QTextBlock top = view_->cursorForPosition(QPoint(0, 0)).block();
  const int top_block = top.blockNumber();
  const int top_offset = top_in_view(view_, top);
  int dropped = 0;
  if (lines.size() >= max_lines_) {
    dropped = view_->document()->blockCount();
    replace(joined(lines));
  } else {
    insert(joined(lines));
    dropped = drop_oldest();
  }
  QScrollBar* bar = view_->verticalScrollBar();
  if (at_bottom) {
    at_bottom_ = true;
    bar->setValue(bar->maximum());
  } else {
    stay_in_sight(top_block, dropped, top_offset);
  }
}

void LiveView::insert(const QString& text) {
  QTextDocument* document = view_->document();
  const bool empty = document->isEmpty();
  QTextCursor cursor(document);  // not the view's: a selection the player made stays
  cursor.movePosition(QTextCursor::End);
  if (html_) {
    if (!empty) cursor.insertBlock();
    cursor.insertHtml(text);
  } else {
    cursor.insertText(empty ? text : QLatin1Char('\n') + text);
  }
}

// Every line in the view is new: a new text is quicker than dropping them one by one.
void LiveView::replace(const QString& text) {
  if (html_) {
    view_->setHtml(html_head_ + text + html_end());
  } else {
    view_->setPlainText(text);
  }
}

int LiveView::drop_oldest() {
  QTextDocument* document = view_->document();
  const int extra = document->blockCount() - static_cast<int>(max_lines_);
  if (extra <= 0) return 0;
  QTextCursor cursor(document);
  cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, extra);
  cursor.removeSelectedText();
  return extra;
}

// Scrolls so that the line that was at the top of the view is there again; when it
// was dropped, the oldest line left is shown at the top.
void LiveView::stay_in_sight(int old_top_block, int dropped, int old_offset) {
  QScrollBar* bar = view_->verticalScrollBar();
  if (old_top_block < dropped) {
    bar->setValue(bar->minimum());
    return;
  }
  const QTextBlock top = view_->document()->findBlockByNumber(old_top_block - dropped);
  bar->setValue(bar->value() + top_in_view(view_, top) - old_offset);
}

}  // namespace vorlen::ui
