#include "page_scroll.h"

#include <QEvent>
#include <QScrollBar>

namespace vorlen::ui {

PageScrollArea::PageScrollArea(QWidget* content, const QString& name) {
  setObjectName(name);
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setWidget(content);
  // The tab's own background shows through, as it does behind a page without scrolling.
  viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  content->installEventFilter(this);
}

// QScrollArea caps its wish at a few dozen lines of text; a page wants all of its content.
QSize PageScrollArea::sizeHint() const {
  const int frame = 2 * frameWidth();
  return widget()->sizeHint() + QSize(frame, frame);
}

QSize PageScrollArea::minimumSizeHint() const {
  const int frame = 2 * frameWidth();
  const int bar = verticalScrollBar()->sizeHint().width();
  return {widget()->minimumSizeHint().width() + frame + bar,
          QScrollArea::minimumSizeHint().height()};
}

// When the content's layout changes (SYSTEM hides or shows the category frame), the
// page's wish changes with it.
bool PageScrollArea::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace vorlen::ui
