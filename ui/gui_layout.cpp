// The window, the notebook and the three tabs with their entries and path buttons.
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "gui.h"
#include "window_texts.h"

namespace {

QLineEdit* make_entry(QWidget* parent, const QString& name, const QString& accessible_name) {
  auto* entry = new QLineEdit(parent);
  entry->setObjectName(name);
  entry->setAccessibleName(accessible_name);
  return entry;
}

QPushButton* make_button(QWidget* parent, const QString& name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

QGridLayout* make_tab_grid(QWidget* tab) {
  auto* grid = new QGridLayout(tab);
  grid->setColumnStretch(0, 1);
  return grid;
}

}  // namespace

void GUI::build_window() {
  setWindowTitle(window_texts::title);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 3, 0, 3);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(1, 1);  // extra height stays empty below the notebook

  ntb_file_selection = new QTabWidget(this);
  ntb_file_selection->setObjectName(QStringLiteral("ntb_file_selection"));
  grid->addWidget(ntb_file_selection, 0, 0, 1, 2);

  build_settings_panel();
  ntb_file_selection->addTab(build_single_file_tab(), window_texts::single_file_tab);
  ntb_file_selection->addTab(build_multi_file_tab(), window_texts::multi_file_tab);
  ntb_file_selection->addTab(build_organise_tab(), window_texts::organise_tab);
  place_settings_panel(frm_single_file);
}

QFrame* GUI::build_charname_frame(QWidget* tab, const QString& suffix, const QString& label,
                                  QLineEdit*& entry) {
  auto* frame = new QFrame(tab);
  frame->setObjectName(QStringLiteral("frm_charname") + suffix);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setColumnStretch(1, 1);
  auto* lbl = new QLabel(label, frame);
  lbl->setObjectName(QStringLiteral("lbl_charname") + suffix);
  entry =
      make_entry(frame, QStringLiteral("ent_charname") + suffix, QStringLiteral("Character name"));
  lbl->setBuddy(entry);
  grid->addWidget(lbl, 0, 0);
  grid->addWidget(entry, 0, 1);
  static_cast<QGridLayout*>(tab->layout())->addWidget(frame, 2, 0, 1, 2);
  return frame;
}

QWidget* GUI::build_single_file_tab() {
  frm_single_file = new QWidget;
  frm_single_file->setObjectName(QStringLiteral("frm_single_file"));
  auto* grid = make_tab_grid(frm_single_file);
  ent_input =
      make_entry(frm_single_file, QStringLiteral("ent_input"), QStringLiteral("Input file"));
  ent_output =
      make_entry(frm_single_file, QStringLiteral("ent_output"), QStringLiteral("Output file"));
  auto* btn_input =
      make_button(frm_single_file, QStringLiteral("btn_input"), QStringLiteral("Input file"));
  auto* btn_output =
      make_button(frm_single_file, QStringLiteral("btn_output"), QStringLiteral("Output file"));
  grid->addWidget(ent_input, 0, 0);
  grid->addWidget(btn_input, 0, 1);
  grid->addWidget(ent_output, 1, 0);
  grid->addWidget(btn_output, 1, 1);
  frm_charname =
      build_charname_frame(frm_single_file, QString(), QStringLiteral("Char name:"), ent_charname);
  ent_charname->setText(QStringLiteral("Select input file to auto-fill"));
  connect(btn_input, &QPushButton::clicked, this, &GUI::get_input_filepath);
  connect(btn_output, &QPushButton::clicked, this, &GUI::get_output_filepath);
  return frm_single_file;
}

QWidget* GUI::build_multi_file_tab() {
  frm_multi_file = new QWidget;
  frm_multi_file->setObjectName(QStringLiteral("frm_multi_file"));
  auto* grid = make_tab_grid(frm_multi_file);
  ent_input_multi =
      make_entry(frm_multi_file, QStringLiteral("ent_input_multi"), QStringLiteral("Input files"));
  ent_output_multi = make_entry(frm_multi_file, QStringLiteral("ent_output_multi"),
                                QStringLiteral("Output directory"));
  auto* btn_input =
      make_button(frm_multi_file, QStringLiteral("btn_input_multi"), QStringLiteral("Input files"));
  auto* btn_output = make_button(frm_multi_file, QStringLiteral("btn_output_multi"),
                                 QStringLiteral("Output directory"));
  grid->addWidget(ent_input_multi, 0, 0);
  grid->addWidget(btn_input, 0, 1);
  grid->addWidget(ent_output_multi, 1, 0);
  grid->addWidget(btn_output, 1, 1);
  frm_charname_multi = build_charname_frame(
      frm_multi_file, QStringLiteral("_multi"),
      QStringLiteral("Char name (detected from file name of each file if empty):"),
      ent_charname_multi);
  connect(btn_input, &QPushButton::clicked, this, &GUI::get_input_filepaths);
  connect(btn_output, &QPushButton::clicked, this, &GUI::get_output_directory);
  return frm_multi_file;
}

QWidget* GUI::build_organise_tab() {
  frm_organise_logs = new QWidget;
  frm_organise_logs->setObjectName(QStringLiteral("frm_organise_logs"));
  auto* grid = make_tab_grid(frm_organise_logs);
  ent_input_orgalogs = make_entry(frm_organise_logs, QStringLiteral("ent_input_orgalogs"),
                                  QStringLiteral("Input directory"));
  ent_output_orgalogs = make_entry(frm_organise_logs, QStringLiteral("ent_output_orgalogs"),
                                   QStringLiteral("Output directory"));
  auto* btn_input = make_button(frm_organise_logs, QStringLiteral("btn_input_orgalogs"),
                                QStringLiteral("Input directory"));
  auto* btn_output = make_button(frm_organise_logs, QStringLiteral("btn_output_orgalogs"),
                                 QStringLiteral("(Empty) Output directory"));
  grid->addWidget(ent_input_orgalogs, 0, 0);
  grid->addWidget(btn_input, 0, 1);
  grid->addWidget(ent_output_orgalogs, 1, 0);
  grid->addWidget(btn_output, 1, 1);
  frm_charname_orgalogs = build_charname_frame(
      frm_organise_logs, QStringLiteral("_orgalogs"),
      QStringLiteral("Char name (detected from file name of each file if empty):"),
      ent_charname_orgalogs);
  btn_organise =
      make_button(frm_organise_logs, QStringLiteral("btn_organise"), QStringLiteral("Organise!"));
  grid->addWidget(btn_organise, 10, 0, 1, 2);
  connect(btn_input, &QPushButton::clicked, this, &GUI::get_input_dir_orgalogs);
  connect(btn_output, &QPushButton::clicked, this, &GUI::get_output_dir_orgalogs);
  connect(btn_organise, &QPushButton::clicked, this, &GUI::organise_logs);
  return frm_organise_logs;
}
