#include "gui.h"

#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "toggle_button.h"
#include "window_texts.h"

GUI::GUI(Dialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs(dialogs) {
  build_window();
  set_initial_selections();
  connect(ntb_file_selection, &QTabWidget::currentChanged, this, [this] { on_tab_change(); });
}

GUI::~GUI() = default;

void GUI::set_initial_selections() {
  // Every toggle starts off; the toggle actions then switch on what the core's
  // initial selection holds, so that each button shows its state.
  settings = vorlen::CleaningOptions{};
  const vorlen::CleaningOptions initial = vorlen::CleaningOptions::initial();
  for (std::size_t i = 0; i < initial.chan_toggle.size(); ++i) {
    if (initial.chan_toggle[i]) toggle_channel(i)();
  }
  for (std::size_t i = 0; i < initial.sys_toggle.size(); ++i) {
    if (initial.sys_toggle[i]) toggle_system(i)();
  }
  for (const vorlen::CleaningFlag& flag : vorlen::cleaning_flags) {
    if (initial.*flag.value) toggle_setting(flag.field)();
  }
}

vorlen::CleaningOptions GUI::cleaning_options() const {
  vorlen::CleaningOptions options = settings;
  options.charname = ent_charname->text().toStdString();  // UTF-8
  return options;
}

void GUI::press_process() {
  (this->*process_action)();
}

void GUI::on_tab_change() {
  if (!ntb_file_selection || !frm_process_settings || !btn_process) return;
  const QString tab = ntb_file_selection->tabText(ntb_file_selection->currentIndex());
  if (tab == window_texts::single_file_tab) {
    process_action = &GUI::process_file;
    place_settings_panel(frm_single_file);
  } else if (tab == window_texts::multi_file_tab) {
    process_action = &GUI::process_files;
    place_settings_panel(frm_multi_file);
  }
}

// The one panel moves into the tab at row 5, across both columns; its flags and
// selections go with it.
void GUI::place_settings_panel(QWidget* tab) {
  if (frm_process_settings->parentWidget() == tab) return;
  if (QWidget* old_tab = frm_process_settings->parentWidget()) {
    old_tab->layout()->removeWidget(frm_process_settings);
  }
  static_cast<QGridLayout*>(tab->layout())->addWidget(frm_process_settings, 5, 0, 1, 2);
  frm_process_settings->show();
}
