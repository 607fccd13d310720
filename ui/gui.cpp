#include "gui.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QThreadPool>

#include "dialogs.h"
#include "page_scroll.h"
#include "run_thread.h"
#include "toggle_button.h"
#include "window_texts.h"

namespace vorlen::ui {

GUI::GUI(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      dialogs(dialogs),
      url_opener(&QDesktopServices::openUrl),
      run_thread(std::make_unique<RunThread>()),
      status_text(QStringLiteral("Process!")),
      preview_pool(std::make_unique<QThreadPool>()) {
  build_window();
  follow_toggles();
  add_toggle_tooltips();
  wire_entry_input();
  accept_dropped_paths();
  wire_cancel();
  set_initial_selections();
  follow_settings_for_preview();
  preview_pool->setMaxThreadCount(2);  // a stale run still stopping, and the newest
  settings_changed();                  // the first preview: what to choose
  connect(ntb_file_selection, &QTabWidget::currentChanged, this, [this] { on_tab_change(); });
  // The whole window when the screen has room for it; otherwise as much as fits, and
  // the tab pages scroll. Measured with the style's fonts and margins in place.
  ensurePolished();
  resize(sizeHint().boundedTo(screen()->availableGeometry().size()));
}

// A run still going is cancelled and waited for, while the widgets it reports to exist.
GUI::~GUI() {
  run_thread.reset();
  ++*preview_generation;
  finish_preview_workers();
}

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
  apply_scene_and_format(options);
  return options;
}

// A press during a run does nothing, and is not kept for later.
void GUI::press_process() {
  if (is_running()) return;
  if (const QString problem = scene_problem(); !problem.isEmpty()) {
    set_status(QStringLiteral("Processing failed!"));
    dialogs.show_error(this, QStringLiteral("Wrong time range"),
                       problem + QStringLiteral("\n\nNothing was written."));
    return;
  }
  run_guarded(process_action, ent_input);
}

void GUI::press_organise() {
  if (!is_running()) run_guarded(&GUI::organise_logs, ent_input_orgalogs);
}

void GUI::on_tab_change() {
  if (!ntb_file_selection || !frm_process_settings || !btn_process) return;
  // The page, not its text, tells the tab: a style may add "&" to the texts.
  const QWidget* page = ntb_file_selection->currentWidget();
  if (page == scr_single_file) {
    process_action = &GUI::process_file;
    place_settings_panel(frm_single_file);
  } else if (page == scr_multi_file) {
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

}  // namespace vorlen::ui
