#pragma once

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>

// Widgets made with their object name (and what a screen reader says of an entry),
// as every room of the window makes them.
namespace vorlen::ui {

inline QPushButton* make_button(QWidget* parent, const QString& name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

inline QLineEdit* make_entry(QWidget* parent, const QString& name, const QString& accessible_name) {
  auto* entry = new QLineEdit(parent);
  entry->setObjectName(name);
  entry->setAccessibleName(accessible_name);
  return entry;
}

inline QFrame* make_frame(QWidget* parent, const QString& name) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  return frame;
}

// A date and time as the scene and search entries take them, at its widest.
inline const QString time_sample = QStringLiteral("0000/00/00 00:00:00");

// Makes an entry at least wide enough to show sample whole, in its font and style.
inline void make_room_for(QLineEdit* entry, const QString& sample) {
  QStyleOptionFrame option;
  option.initFrom(entry);
  option.lineWidth = entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, entry);
  const QMargins margins = entry->textMargins();
  constexpr int line_edit_margin = 2;  // QLineEdit's own, at each side of the text
  const QSize text(entry->fontMetrics().horizontalAdvance(sample) + 2 * line_edit_margin +
                       margins.left() + margins.right() + 2 * option.lineWidth,
                   entry->fontMetrics().height());
  entry->setMinimumWidth(
      entry->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, entry).width());
}

// A label and its entry, added to layout side by side; the label names the entry.
inline QLineEdit* add_labelled_entry(QWidget* parent, QLayout* layout, const QString& label,
                                     const QString& name, const QString& tip) {
  auto* text = new QLabel(label, parent);
  QLineEdit* entry = make_entry(parent, name, label);
  entry->setToolTip(tip);
  text->setBuddy(entry);
  layout->addWidget(text);
  layout->addWidget(entry);
  return entry;
}

}  // namespace vorlen::ui
