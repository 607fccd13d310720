/*
 * Shows a text label for a widget once the pointer has rested on it for a short wait. The event
 * filter turns pointer entry into a timer start, and the timeout runs showtip, which builds a new
 * label. Leaving or pressing a button stops the timer and deletes the label. Both steps are
 * needed, because the tip may be either pending or already visible.
 */
#include "tk_tooltip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <utility>

namespace vorlen::ui {

namespace {

constexpr int corner_inset = 10;
constexpr int border_width = 1;
constexpr int padding_x = 1;

}  // namespace

CreateToolTip::CreateToolTip(QWidget* owner, QString text)
    : QObject(owner), widget(owner), text_(std::move(text)) {
  setObjectName(QStringLiteral("ttp_sys"));
  id.setSingleShot(true);
  connect(&id, &QTimer::timeout, this, &CreateToolTip::showtip);
  widget->installEventFilter(this);
}

CreateToolTip::~CreateToolTip() {
  hidetip();
}

bool CreateToolTip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget) {
    switch (event->type()) {
      case QEvent::Enter:
        enter();
        break;
      case QEvent::Leave:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        leave();
        break;
      default:
        break;
    }
  }
  return false;  // the widget handles every event as it would without the tip
}

void CreateToolTip::enter() {
  schedule();
}

void CreateToolTip::leave() {
  unschedule();
  hidetip();
}

void CreateToolTip::schedule() {
  unschedule();
  id.start(waittime_);
}

void CreateToolTip::unschedule() {
  id.stop();
}

void CreateToolTip::showtip() {
  // Without this, a second call while a tip is up would overwrite tw and leave the old label on
  // screen.
  hidetip();
  auto* label = new QLabel(text_, widget, Qt::ToolTip | Qt::FramelessWindowHint);
  label->setObjectName(QStringLiteral("tw"));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setStyleSheet(QStringLiteral("QLabel { background-color: #ffffff; color: black; "
                                      "border: %1px solid black; padding: 0px %2px; }")
                           .arg(border_width)
                           .arg(padding_x));
  // One line when the text fits in wraplength pixels; otherwise lines of at most
  // wraplength pixels, broken between words.
  label->ensurePolished();
  if (QFontMetrics(label->font()).horizontalAdvance(text_) > wraplength_) {
    label->setWordWrap(true);
    // Style sheet border and padding take space on both sides: 180 + 2 * (1 + 1) = 184 leaves 180
    // pixels for text.
    label->setFixedWidth(wraplength_ + 2 * (border_width + padding_x));
  }
  label->adjustSize();
  label->move(
      widget->mapToGlobal(QPoint(widget->width() - corner_inset, widget->height() - corner_inset)));
  label->show();
  tw = label;
}

void CreateToolTip::hidetip() {
  // tw is a QPointer, so it reads null if the label was already deleted along with its parent
  // widget.
  if (QLabel* label = tw) {
    tw = nullptr;
    delete label;
  }
}

}  // namespace vorlen::ui
