#pragma once

#include <QScrollArea>

namespace vorlen::ui {

// A tab page that scrolls its content when the window is smaller than the content
// (a large scale factor on a small screen), and otherwise asks for exactly the
// content's size, so that a window that fits looks as it would without scrolling.
class PageScrollArea final : public QScrollArea {
  Q_OBJECT

 public:
  PageScrollArea(QWidget* content, const QString& name);

  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vorlen::ui
