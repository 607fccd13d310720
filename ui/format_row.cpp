/*
 * Builds the row of output choices and reads them back from its widgets, which are the only place
 * the choices are kept. A new format or a flipped toggle is passed on as the one signal changed(),
 * which carries no value: a listener asks format(), colour_speakers() and anonymise_others() for
 * the state. The Copy button is only laid out here; whoever takes it from copy_button() connects
 * its click.
 */
#include "format_row.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "cleaning/format_table.h"
#include "core_text.h"
#include "toggle_button.h"

namespace vorlen::ui {

namespace {

// The row becomes the button's parent and so deletes it; callers keep a plain pointer.
ToggleButton* make_toggle(QFrame* row, const QString& name, const QString& text,
                          const QString& tip) {
  auto* button = new ToggleButton(text, row);
  button->setObjectName(name);
  button->setToolTip(tip);
  return button;
}

}  // namespace

FormatRow::FormatRow(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("frm_format"));
  auto* row = new QGridLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(QStringLiteral("Format"), this);
  cmb_format = new QComboBox(this);
  cmb_format->setObjectName(QStringLiteral("cmb_format"));
  cmb_format->setAccessibleName(QStringLiteral("Format"));
  cmb_format->setToolTip(
      QStringLiteral("How the kept lines are written; the output file keeps the name chosen"));
  for (const vorlen::OutputFormatRow& format : vorlen::output_formats) {
    // The enum value travels with the item as its data, so format() depends neither on the order
    // of the table nor on the label shown.
    cmb_format->addItem(text_from_utf8(format.label), static_cast<int>(format.format));
  }
  label->setBuddy(cmb_format);
  btn_colour_speakers = make_toggle(
      this, QStringLiteral("btn_colour_speakers"), QStringLiteral("Colour speakers"),
      QStringLiteral("Each speaker's name in a colour of its own, your character's in bold "
                     "(BBCode and HTML; Markdown bolds the names)"));
  btn_anonymise_others = make_toggle(
      this, QStringLiteral("btn_anonymise_others"), QStringLiteral("Anonymise others"),
      QStringLiteral("Every speaker but your character becomes \"Player 1\", \"Player 2\" ... "
                     "also where a name appears inside a message"));
  btn_copy = new QPushButton(QStringLiteral("Copy"), this);
  btn_copy->setObjectName(QStringLiteral("btn_copy"));
  btn_copy->setToolTip(
      QStringLiteral("Put the whole result of these settings on the clipboard, in the format "
                     "chosen"));
  // Two lines, so that the row stays clear of "Show in folder" at the panel's right.
  row->addWidget(label, 0, 0);
  row->addWidget(cmb_format, 0, 1);
  row->addWidget(btn_copy, 0, 2);
  // Spans columns 0 and 1, under the label and the combo box, which leaves column 2 to the toggle
  // below Copy.
  row->addWidget(btn_colour_speakers, 1, 0, 1, 2);
  row->addWidget(btn_anonymise_others, 1, 2);
  // Connected once the items are in: adding the first one moves the current index from -1 to 0,
  // which is no choice of the user's.
  connect(cmb_format, &QComboBox::currentIndexChanged, this, &FormatRow::changed);
  for (ToggleButton* toggle : {btn_colour_speakers, btn_anonymise_others}) {
    connect(toggle, &ToggleButton::toggled, this, &FormatRow::changed);
  }
}

vorlen::OutputFormat FormatRow::format() const {
  // Reads back the number stored with the current item; the cast holds because the constructor
  // stored nothing but values of this enum.
  return static_cast<vorlen::OutputFormat>(cmb_format->currentData().toInt());
}

bool FormatRow::colour_speakers() const {
  return btn_colour_speakers->is_on();
}

bool FormatRow::anonymise_others() const {
  return btn_anonymise_others->is_on();
}

}  // namespace vorlen::ui
