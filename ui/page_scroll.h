#pragma once

#include <QScrollArea>

namespace vorlen::ui {

// A tab page that scrolls its content up and down when the window is lower than the
// content (a large scale factor on a small screen), and otherwise asks for exactly the
// content's size, so that a window that fits looks as it would without scrolling.
class PageScrollArea final : public QScrollArea {
  Q_OBJECT

 public:
  PageScrollArea(QWidget* content, const QString& name);

  QSize sizeHint() const override;
  // As narrow as the content can be, with room for the scroll bar: the page scrolls up
  // and down, never sideways.
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vorlen::ui
