/*
 * Gives the notebook's tabs their common grid, with helpers that add a path entry with its button
 * or the character name frame, and holds the pane that belongs beside the tab.
 */
#include "tab_frame.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "named_widgets.h"

namespace vorlen::ui {

const QString TabFrame::detected_charname_label =
    QStringLiteral("Char name (detected from file name of each file if empty):");

TabFrame::TabFrame(const QString& name, QWidget* pane) : pane_(pane) {
  setObjectName(name);
  pane_->setParent(this);  // until the window puts it beside the notebook
  // Hidden explicitly, or the pane, now a child, would appear inside the tab when the tab is
  // shown.
  pane_->hide();
  auto* layout = new QGridLayout(this);
  layout->setColumnStretch(0, 1);
  // The empty row 12 takes all the extra height, which keeps rows 0 to 11 packed at the top.
  layout->setRowStretch(last_row + 1, 1);
}

QGridLayout* TabFrame::grid() const {
  // The cast holds because the constructor installs a QGridLayout.
  return static_cast<QGridLayout*>(layout());
}

QLineEdit* TabFrame::add_path_row(int row, const PathRow& path) {
  QLineEdit* entry = make_entry(this, path.entry, path.entry_holds);
  QPushButton* button = make_button(this, path.button, path.button_text);
  grid()->addWidget(entry, row, 0);
  grid()->addWidget(button, row, 1);
  // The connection keeps its own copy of the chooser, so path may be a temporary.
  connect(button, &QPushButton::clicked, this, path.chooser);
  return entry;
}

// Hands the new entry back through the reference, since the return value is the frame.
QFrame* TabFrame::add_charname_frame(const QString& suffix, const QString& label,
                                     QLineEdit*& entry) {
  QFrame* frame = make_frame(this, QStringLiteral("frm_charname") + suffix);
  auto* row = new QGridLayout(frame);
  row->setContentsMargins(0, 0, 0, 0);
  row->setColumnStretch(1, 1);
  auto* lbl = new QLabel(label, frame);
  lbl->setObjectName(QStringLiteral("lbl_charname") + suffix);
  entry =
      make_entry(frame, QStringLiteral("ent_charname") + suffix, QStringLiteral("Character name"));
  lbl->setBuddy(entry);
  row->addWidget(lbl, 0, 0);
  row->addWidget(entry, 0, 1);
  grid()->addWidget(frame, 2, 0, 1, 2);
  return frame;
}

}  // namespace vorlen::ui
