#pragma once

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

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
