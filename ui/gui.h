#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "cleaning/cleaning_options.h"
#include "organise/path_memo.h"
#include "preview.h"
#include "preview_pane.h"
#include "run_report.h"
#include "scene_list_pane.h"

class QCloseEvent;
class QFrame;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QUrl;

namespace vorlen {
struct CleanResult;
class FileError;
struct MergeResult;
struct MultiFileStep;
struct OrganiseResult;
}  // namespace vorlen

namespace vorlen::ui {

class ClipboardCopy;
class Dialogs;
class PageScrollArea;
class RunController;
class SearchTab;
class SettingsPanel;
class ShowInFolder;
class ToggleButton;

// The one window of the program: four tabs (single file, multi file, organise logs,
// search), the settings panel shared by the first two tabs, and the preview beside
// them. The runs read their paths and names from the entries of their tab when they start, and
// go through the run controller, one at a time on a thread of their own, so that the
// window stays alive.
//
// The window composes its rooms and wires them: the settings panel (flags, selections,
// scene, format and the "Process!" row), the preview pane, the run controller and
// "Show in folder". Its own methods are the actions a button or a key starts.
class GUI final : public QWidget {
  Q_OBJECT

 public:
  using Action = std::function<void()>;
  // Opens a URL in the desktop's own program; false when it could not.
  using UrlOpener = std::function<bool(const QUrl&)>;

  explicit GUI(Dialogs& window_dialogs, QWidget* parent = nullptr);
  ~GUI() override;

  // The flags, selections, single-file name, format and scene as they stand now (a
  // limit that is no time is left out: scene_problem() tells).
  vorlen::CleaningOptions cleaning_options() const;
  // Why the From and To entries cannot make a range; empty when they can.
  QString scene_problem() const;

  // Runs. Each starts its run and returns; run_finished() is emitted once the run has
  // ended and its boxes were shown. A missing path gives its box and starts nothing.
  void process_file();
  void process_files();
  // Merges the multi-file tab's input files into one log where the save chooser says.
  void merge_files();
  void organise_logs();
  bool is_running() const;
  // Asks the run going to stop between two lines; a cleaning run then leaves its output
  // as it was, an organiser run keeps what it filed and says where it stopped.
  void cancel_run();
  bool check_path_exists(const QLineEdit* entry);
  // Sets "Processing failed!" and shows the processing error box for error.
  void report_processing_error(const vorlen::FileError& error);
  // The organiser's choice of a free file for a wanted one, through my_pathes; throws
  // FileError when the folder cannot be created or looked at. Not during a run.
  std::filesystem::path make_path_safe(const std::filesystem::path& wanted);

  // Toggle actions, one per flag, channel and category button (tgl_pref, tgl_chan,
  // tgl_sys): the settings panel's.
  Action toggle_setting(std::string_view flag);
  Action toggle_channel(std::size_t index);
  Action toggle_system(std::size_t index);

  // Path buttons.
  void get_input_filepath();
  void get_output_filepath();
  void get_input_filepaths();
  void get_output_directory();
  void get_input_dir_orgalogs();
  void get_output_dir_orgalogs();

  void on_tab_change();

  // Opens a log in the single-file tab with the scene's From and To, as "Open scene"
  // of the Search tab asks; not during a run.
  void open_scene(const QString& log, const QString& from, const QString& to);

  // "Show in folder" and the message after an organiser run open folders through this
  // opener, by default the desktop's (QDesktopServices::openUrl).
  void set_url_opener(UrlOpener opener);

  // The preview's computation, by default preview::run (tests slow it down).
  void set_preview_worker(preview::Worker worker);
  // Calls hook on the window's thread after each progress report of a run, while the
  // run waits (tests act there, during the run however fast it is).
  void set_run_progress_hook(std::function<void()> hook);
  // Waits until no preview is being computed (its result may still be queued).
  void finish_preview_workers();

 signals:
  void run_finished();

 protected:
  // During a run: cancels it and closes once it has ended.
  void closeEvent(QCloseEvent* event) override;

 private:
  // What a cleaning run reads from the single-file tab and the settings.
  struct CleanJob {
    std::filesystem::path input;
    std::filesystem::path output;
    vorlen::CleaningOptions options;
  };

  // Building, in gui_layout.cpp.
  void build_window();
  QWidget* build_single_file_tab();
  QWidget* build_multi_file_tab();
  QWidget* build_organise_tab();
  void build_search_tab();
  // An entry and the button that opens its chooser, side by side in a tab's row.
  struct PathRow {
    QString entry;
    QString entry_holds;  // the accessible name: what the entry holds
    QString button;
    QString button_text;
    void (GUI::*chooser)();
  };
  QLineEdit* add_path_row(QWidget* tab, int row, const PathRow& path);
  QFrame* build_charname_frame(QWidget* tab, const QString& suffix, const QString& label,
                               QLineEdit*& entry);
  void set_initial_selections();
  // The scene list and Copy follow the input and the settings as the preview does.
  void wire_scenes_and_copy();
  void press_process();
  void press_organise();
  // Runs an action through the run controller's guard: whatever it throws ends in an
  // error box naming the file in file_entry.
  void run_guarded(void (GUI::*action)(), const QLineEdit* file_entry);
  // What the preview runs on: the single-file input and the settings.
  PreviewPane::Settings preview_settings() const;
  // What the scene list reads: the single-file input, the channels and the name.
  SceneListPane::Settings scene_list_settings() const;

  // The cleaning runs' steps, in single_file_run.cpp and batch_runs.cpp. The ones
  // marked "run's thread" are called there, the others on the window's thread.
  CleanJob clean_job() const;
  vorlen::CleanResult clean_on_run_thread(const CleanJob& job, ListPlace place);  // run's thread
  void file_cleaned(const vorlen::CleanResult& result, ListPlace place);
  bool ask_replace_raw_log(const std::filesystem::path& output);
  bool clean_step(const vorlen::MultiFileStep& step);  // run's thread
  void report_organised(const vorlen::OrganiseResult& result, const QString& output_folder,
                        bool update);
  void logs_merged(const vorlen::MergeResult& result, const QString& output);  // merge_run.cpp

  // Keys and drops on the entries, in entry_input.cpp.
  void wire_entry_input();
  void accept_dropped_paths();
  void start_current_run();
  // The single-file input as the chooser sets it: the path, then the character name.
  void set_input_path(const QString& path);

  Dialogs& dialogs;

  // The organiser's memo of wanted and chosen paths, emptied at the start of each run;
  // the run's thread has it while an organiser run goes.
  vorlen::PathMemo my_pathes;

  // The action of btn_process, which follows the tab.
  void (GUI::*process_action)() = &GUI::process_file;

  QTabWidget* ntb_file_selection = nullptr;
  // The notebook, then a column of the scene list above the preview.
  QSplitter* spl_preview = nullptr;
  // The notebook's pages: each scrolls its tab frame when the window is too small.
  PageScrollArea* scr_single_file = nullptr;
  PageScrollArea* scr_multi_file = nullptr;
  PageScrollArea* scr_organise_logs = nullptr;
  PageScrollArea* scr_search = nullptr;
  QWidget* frm_single_file = nullptr;
  QWidget* frm_multi_file = nullptr;
  QWidget* frm_organise_logs = nullptr;
  QFrame* frm_charname = nullptr;
  QFrame* frm_charname_multi = nullptr;
  QFrame* frm_charname_orgalogs = nullptr;
  SettingsPanel* frm_process_settings = nullptr;
  PreviewPane* frm_preview = nullptr;
  SceneListPane* frm_scenes = nullptr;
  ClipboardCopy* clipboard_copy = nullptr;
  SearchTab* frm_search = nullptr;

  QLineEdit* ent_input = nullptr;
  QLineEdit* ent_output = nullptr;
  QLineEdit* ent_charname = nullptr;
  QLineEdit* ent_input_multi = nullptr;
  QLineEdit* ent_output_multi = nullptr;
  QLineEdit* ent_charname_multi = nullptr;
  QLineEdit* ent_input_orgalogs = nullptr;
  QLineEdit* ent_output_orgalogs = nullptr;
  QLineEdit* ent_charname_orgalogs = nullptr;

  QPushButton* btn_process = nullptr;  // the settings panel's
  QPushButton* btn_merge = nullptr;    // the multi-file tab's
  QPushButton* btn_organise = nullptr;
  QPushButton* btn_cancel_organise = nullptr;   // below "Organise!", shown during a run
  ToggleButton* btn_update_orgalogs = nullptr;  // "Only add new lines"

  ShowInFolder* show_in_folder = nullptr;
  // Built after the widgets, and gone before them: a run still going is cancelled and
  // waited for while the widgets it reports to exist.
  std::unique_ptr<RunController> run_controller;
};

}  // namespace vorlen::ui
