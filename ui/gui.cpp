/*
 * Joins the window's parts and stands between the user's actions and the runs. Edits in the
 * settings panel, the input and the name reach the preview and the scene list as signals, and each
 * then works from a fresh snapshot of the widgets. A press of a run button goes through
 * run_guarded() to the run controller, while process_action, set by the tab shown, decides which
 * cleaning run "Process!" means. The constructor's order matters: the widgets come first, then the
 * controller that is given their buttons, then the connections.
 */
#include "gui.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <utility>

#include "batch/charname_from_file.h"
#include "cleaning/cleaning_flags.h"
#include "clipboard_copy.h"
#include "dialogs.h"
#include "page_scroll.h"
#include "path_text.h"
#include "platform/path_utf8.h"
#include "run_controller.h"
#include "search_tab.h"
#include "settings_panel.h"
#include "show_in_folder.h"
#include "window_texts.h"

namespace vorlen::ui {

GUI::GUI(Dialogs& window_dialogs, QWidget* parent) : QWidget(parent), dialogs(window_dialogs) {
  // Creates the widgets that the lines below pass on; until then their pointers are null.
  build_window();
  show_in_folder = new ShowInFolder(frm_process_settings->show_in_folder_button(), dialogs, this);
  run_controller =
      std::make_unique<RunController>(*this, dialogs,
                                      RunButtons{btn_process, frm_process_settings->cancel_button(),
                                                 btn_organise, btn_cancel_organise});
  run_controller->exempt(frm_process_settings->show_in_folder_button());
  run_controller->exempt(frm_search->cancel_button());
  connect(run_controller.get(), &RunController::finished, this, &GUI::run_finished);
  connect(this, &GUI::run_finished, frm_search, &SearchTab::update_buttons);
  wire_entry_input();
  accept_dropped_paths();
  // Done before the preview is connected to the panel, so that the toggles switched on here do not
  // each ask for a preview through the connection below; one call further down asks for the first.
  set_initial_selections();
  connect(frm_process_settings, &SettingsPanel::changed, frm_preview,
          &PreviewPane::settings_changed);
  for (QLineEdit* entry : {ent_input, ent_charname}) {
    connect(entry, &QLineEdit::textChanged, frm_preview, &PreviewPane::settings_changed);
  }
  frm_preview->settings_changed();  // the first preview: what to choose
  wire_scenes_and_copy();
  connect(ntb_file_selection, &QTabWidget::currentChanged, this, [this] { on_tab_change(); });
  // The whole window when the screen has room for it; otherwise as much as fits, and
  // the tab pages scroll. Measured with the style's fonts and margins in place.
  ensurePolished();
  resize(sizeHint().boundedTo(screen()->availableGeometry().size()));
}

GUI::~GUI() {
  // reset() empties the pointer before it deletes the controller, so is_running() answers false
  // while the controller is being destroyed.
  run_controller.reset();
}

void GUI::set_initial_selections() {
  // Every toggle starts off; the toggle actions then switch on what the core's
  // initial selection holds, so that each button shows its state.
  const vorlen::CleaningOptions initial = vorlen::CleaningOptions::initial();
  for (std::size_t i = 0; i < initial.chan_toggle.size(); ++i) {
    // toggle_channel(i) only returns the action; the second pair of parentheses performs it. The
    // same holds for the two loops below.
    if (initial.chan_toggle[i]) toggle_channel(i)();
  }
  for (std::size_t i = 0; i < initial.sys_toggle.size(); ++i) {
    if (initial.sys_toggle[i]) toggle_system(i)();
  }
  for (const vorlen::CleaningFlag& flag : vorlen::cleaning_flags) {
    // flag.value is a pointer to a member of CleaningOptions, so this reads the flag's initial
    // value; flag.field is the name by which the panel finds its button.
    if (initial.*flag.value) toggle_setting(flag.field)();
  }
}

GUI::Action GUI::toggle_setting(std::string_view flag) {
  return frm_process_settings->toggle_setting(flag);
}

GUI::Action GUI::toggle_channel(std::size_t index) {
  return frm_process_settings->toggle_channel(index);
}

GUI::Action GUI::toggle_system(std::size_t index) {
  return frm_process_settings->toggle_system(index);
}

vorlen::CleaningOptions GUI::cleaning_options() const {
  vorlen::CleaningOptions options = frm_process_settings->options();
  options.charname = ent_charname->text().toStdString();  // UTF-8
  return options;
}

QString GUI::scene_problem() const {
  return frm_process_settings->scene_problem();
}

void GUI::wire_scenes_and_copy() {
  connect(frm_process_settings, &SettingsPanel::changed, frm_scenes,
          &SceneListPane::settings_changed);
  for (QLineEdit* entry : {ent_input, ent_charname}) {
    connect(entry, &QLineEdit::textChanged, frm_scenes, &SceneListPane::settings_changed);
  }
  connect(frm_scenes, &SceneListPane::scene_chosen, frm_process_settings,
          &SettingsPanel::set_scene_range);
  frm_scenes->settings_changed();
  // The lambda reads the settings at each press of Copy, not now, so the copy follows what the
  // widgets show then.
  clipboard_copy = new ClipboardCopy([this] { return preview_settings(); },
                                     frm_process_settings->status_label(), this);
  connect(frm_process_settings->copy_button(), &QPushButton::clicked, clipboard_copy,
          &ClipboardCopy::copy);
}

SceneListPane::Settings GUI::scene_list_settings() const {
  const vorlen::CleaningOptions options = cleaning_options();
  SceneListPane::Settings settings;
  if (!ent_input->text().isEmpty()) settings.input = path_from_text(ent_input->text());
  // Only what the scene list depends on is copied over; the other options stay at their defaults.
  settings.options.chan_toggle = options.chan_toggle;
  settings.options.sys_toggle = options.sys_toggle;
  settings.options.anonymise = options.names.anonymise;
  if (ent_charname->text() != window_texts::charname_prompt) {
    settings.options.charname = options.charname;
  } else if (!settings.input.empty()) {
    // The entry's prompt is no name: the log's file name may hold one.
    const std::string base_name = vorlen::platform::path_to_utf8(settings.input.filename());
    // With no name in the file name, the list works with an empty one rather than with the
    // prompt's text.
    settings.options.charname = vorlen::charname_from_file_name(base_name).value_or("");
  }
  return settings;
}

PreviewPane::Settings GUI::preview_settings() const {
  PreviewPane::Settings settings;
  // An empty entry leaves input an empty path, which ClipboardCopy::copy() tests to ask for a
  // file.
  if (!ent_input->text().isEmpty()) settings.input = path_from_text(ent_input->text());
  settings.options = cleaning_options();
  settings.problem = scene_problem();
  return settings;
}

// A press during a run does nothing, and is not kept for later.
void GUI::press_process() {
  if (is_running()) return;
  // Checked before the run starts, for the single-file and the multi-file run alike, so a wrong
  // range opens no output. The range is part of the settings panel that both tabs share.
  if (const QString problem = scene_problem(); !problem.isEmpty()) {
    run_controller->set_status(QStringLiteral("Processing failed!"));
    dialogs.show_error(this, QStringLiteral("Wrong time range"),
                       problem + QStringLiteral("\n\nNothing was written."));
    return;
  }
  run_guarded(process_action, ent_input);
}

void GUI::press_organise() {
  if (!is_running()) run_guarded(&GUI::organise_logs, ent_input_orgalogs);
}

// Takes a pointer to a member so that process_action, which changes with the tab, can be passed
// like a fixed action such as organise_logs.
void GUI::run_guarded(void (GUI::*action)(), const QLineEdit* file_entry) {
  run_controller->guard([this, action] { (this->*action)(); }, file_entry);
}

bool GUI::is_running() const {
  // The pointer is null while the constructor is still building the window, which counts as no
  // run.
  return run_controller && run_controller->is_running();
}

void GUI::cancel_run() {
  run_controller->cancel();
}

void GUI::closeEvent(QCloseEvent* event) {
  if (run_controller->may_close()) {
    QWidget::closeEvent(event);
  } else {
    // An ignored close event keeps the window open, and with it the widgets that the run reports
    // to.
    event->ignore();
  }
}

void GUI::on_tab_change() {
  // These pointers start as null, so a call that comes before all three are set does nothing.
  if (!ntb_file_selection || !frm_process_settings || !btn_process) return;
  // The page, not its text, tells the tab: a style may add "&" to the texts.
  const QWidget* page = ntb_file_selection->currentWidget();
  if (page == scr_single_file) {
    process_action = &GUI::process_file;
    frm_process_settings->place_in(frm_single_file);
    frm_process_settings->set_beside_process(nullptr);
  } else if (page == scr_multi_file) {
    // On the organise and search pages neither branch is taken: process_action and the panel's
    // place stay as the last cleaning tab left them.
    process_action = &GUI::process_files;
    frm_process_settings->place_in(frm_multi_file);
    frm_process_settings->set_beside_process(btn_merge);
  }
}

void GUI::open_scene(const QString& log, const QString& from, const QString& to) {
  if (is_running()) return;
  set_input_path(log);
  // When this changes the page, currentChanged runs on_tab_change(), which moves the settings
  // panel to the single-file tab and points process_action at process_file before the range is
  // set.
  ntb_file_selection->setCurrentWidget(scr_single_file);
  frm_process_settings->set_scene_range(from, to);
}

void GUI::set_url_opener(UrlOpener opener) {
  show_in_folder->set_url_opener(std::move(opener));
}

void GUI::set_preview_worker(preview::Worker worker) {
  frm_preview->set_worker(std::move(worker));
}

void GUI::set_run_progress_hook(std::function<void()> hook) {
  run_controller->set_progress_hook(std::move(hook));
}

void GUI::finish_preview_workers() {
  frm_preview->finish_workers();
}

}  // namespace vorlen::ui
