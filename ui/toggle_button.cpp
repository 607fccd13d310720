#include "toggle_button.h"

#include <QFontMetrics>
#include <algorithm>

namespace vorlen::ui {

namespace {

constexpr const char* relief_light = "#ffffff";
constexpr const char* relief_shadow = "#6e6e6e";

// A light top-left edge and a dark bottom-right edge show the button raised; the
// same edges swapped show it pressed in, like the classic relief of a toggle.
QString toggle_style() {
  return QStringLiteral(
             "QPushButton { background-color: %1; color: black; padding: 3px 6px; "
             "border: 2px solid; border-color: %3 %4 %4 %3; }"
             "QPushButton:checked { background-color: %2; border-color: %4 %3 %3 %4; }")
      .arg(QLatin1String(toggle_off_colour), QLatin1String(toggle_on_colour),
           QLatin1String(relief_light), QLatin1String(relief_shadow));
}

QFont with_weight(QFont font, bool bold) {
  font.setBold(bold);
  return font;
}

}  // namespace

ToggleButton::ToggleButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setCheckable(true);
  setStyleSheet(toggle_style());
  connect(this, &QAbstractButton::toggled, this, &ToggleButton::show_state);
}

void ToggleButton::show_state(bool on) {
  setFont(with_weight(font(), on));
}

int ToggleButton::bold_extra_width() const {
  if (font().bold()) return 0;
  const QFontMetrics bold(with_weight(font(), true));
  return std::max(0, bold.horizontalAdvance(text()) - fontMetrics().horizontalAdvance(text()));
}

QSize ToggleButton::sizeHint() const {
  return QPushButton::sizeHint() + QSize(bold_extra_width(), 0);
}

QSize ToggleButton::minimumSizeHint() const {
  return QPushButton::minimumSizeHint() + QSize(bold_extra_width(), 0);
}

}  // namespace vorlen::ui
