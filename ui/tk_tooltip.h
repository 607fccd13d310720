#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

namespace vorlen::ui {

// A small text window that appears waittime ms after the pointer enters the widget,
// with its top-left corner 10 pixels left of and above the widget's bottom-right
// corner, and goes when the pointer leaves or a mouse button is pressed. It only
// watches the widget's events: the widget still reacts to them as usual. The tooltip
// is a child of its widget and goes with it.
class CreateToolTip final : public QObject {
  Q_OBJECT

 public:
  CreateToolTip(QWidget* owner, QString text);
  ~CreateToolTip() override;

  const QString& text() const { return text_; }
  int waittime() const { return waittime_; }
  int wraplength() const { return wraplength_; }
  bool waiting() const { return id.isActive(); }
  // The tip window while it is shown, else null.
  QLabel* tip_window() const { return tw; }

  void enter();
  void leave();
  // Shows the tip now, as when the wait ends.
  void showtip();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void schedule();
  void unschedule();
  void hidetip();

  int waittime_ = 200;
  int wraplength_ = 180;
  // widget, id and tw are the tooltip's own names for its fields, kept as they are.
  // NOLINTNEXTLINE(readability-identifier-naming)
  QWidget* widget;
  QString text_;
  // NOLINTNEXTLINE(readability-identifier-naming)
  QTimer id;  // the one-shot wait before the tip shows; inactive when none is pending
  // NOLINTNEXTLINE(readability-identifier-naming)
  QPointer<QLabel> tw;
};

}  // namespace vorlen::ui
