#include "format_row.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace vorlen::ui {

FormatRow::FormatRow(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("frm_format"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(QStringLiteral("Format"), this);
  cmb_format = new QComboBox(this);
  cmb_format->setObjectName(QStringLiteral("cmb_format"));
  cmb_format->setAccessibleName(QStringLiteral("Format"));
  cmb_format->setToolTip(
      QStringLiteral("How the kept lines are written; the output file keeps the name chosen"));
  cmb_format->addItem(QStringLiteral("Text"), static_cast<int>(vorlen::OutputFormat::text));
  cmb_format->addItem(QStringLiteral("BBCode"), static_cast<int>(vorlen::OutputFormat::bbcode));
  cmb_format->addItem(QStringLiteral("HTML"), static_cast<int>(vorlen::OutputFormat::html));
  cmb_format->addItem(QStringLiteral("Markdown"), static_cast<int>(vorlen::OutputFormat::markdown));
  label->setBuddy(cmb_format);
  row->addWidget(label);
  row->addWidget(cmb_format);
  connect(cmb_format, &QComboBox::currentIndexChanged, this, &FormatRow::changed);
}

vorlen::OutputFormat FormatRow::format() const {
  return static_cast<vorlen::OutputFormat>(cmb_format->currentData().toInt());
}

}  // namespace vorlen::ui
