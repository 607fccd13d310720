#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "cleaning/cleaning_flags.h"
#include "cleaning/cleaning_options.h"
#include "cleaning/file_error.h"
#include "organise/path_memo.h"
#include "run_report.h"

namespace vorlen {
struct CleanResult;
struct MultiFileStep;
struct OrganiseResult;
}  // namespace vorlen
#include "preview.h"

class Dialogs;
class RunThread;
class PageScrollArea;
class QComboBox;
class QFrame;
class QGridLayout;
class QLineEdit;
class QLabel;
class QPushButton;
class QShortcut;
class QSplitter;
class QTextBrowser;
class QThreadPool;
class QTimer;
class QTabWidget;
class QUrl;
class ToggleButton;

// The one window of the program: three tabs (single file, multi file, organise logs)
// and the settings panel with the cleaning flags and the channel and category
// toggles, shared by the first two tabs. The window holds the whole state; the runs
// read their paths and names from the entries of their tab when they start.
//
// A run goes on a thread of its own, one at a time, so that the window stays alive:
// its button shows how far it has got, Cancel or Escape stops it, and whatever else
// changes the settings or starts a run is disabled until it ends. The run's thread
// never touches a widget: the window's thread fills the fields and shows every box.
class GUI final : public QWidget {
  Q_OBJECT

 public:
  using Action = std::function<void()>;
  // Opens a URL in the desktop's own program; false when it could not.
  using UrlOpener = std::function<bool(const QUrl&)>;

  explicit GUI(Dialogs& dialogs, QWidget* parent = nullptr);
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

  // Toggle actions, one per flag, channel and category button.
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

  // "Show in folder" opens the folder of the last output through this opener, by
  // default the desktop's (QDesktopServices::openUrl).
  void set_url_opener(UrlOpener opener);

  // The preview's computation, by default preview::run (tests slow it down).
  void set_preview_worker(preview::Worker worker);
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

  // A cleaning flag of the core's table and the field holding its button.
  struct FlagRow {
    const vorlen::CleaningFlag& flag;
    ToggleButton* GUI::*button;
  };
  static const std::array<FlagRow, vorlen::cleaning_flags.size()>& flag_rows();

  // Building, in gui_layout.cpp and settings_panel.cpp.
  void build_window();
  QWidget* build_single_file_tab();
  QWidget* build_multi_file_tab();
  QWidget* build_organise_tab();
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
  void build_settings_panel();
  void build_flag_buttons();
  void build_channel_buttons();
  void build_system_buttons();
  void place_settings_panel(QWidget* tab);
  // The one place where a toggle's checked state reaches its setting, in toggles.cpp.
  void follow_toggles();
  void add_toggle_tooltips();
  void set_initial_selections();
  void press_process();
  void press_organise();
  // Runs an action; whatever it throws (memory exhausted, say) ends in an error box
  // naming the file in file_entry and the reason, never in an abort.
  void run_guarded(void (GUI::*action)(), const QLineEdit* file_entry);
  void report_run_exception(std::exception_ptr thrown, const QLineEdit* file_entry);

  // The run on its thread and the window around it, in run_state.cpp.
  void wire_cancel();
  void start_run(QPushButton* button, const QLineEdit* file_entry, std::function<void()> work);
  void run_ended(std::exception_ptr thrown, const QLineEdit* file_entry);
  void lock_for_run(QPushButton* running, bool locked);
  // The result text of btn_process: shown at once, or at the end of the run going.
  void set_status(const QString& text);

  // The cleaning runs' steps, in single_file_run.cpp and batch_runs.cpp. The ones
  // marked "run's thread" are called there, the others on the window's thread.
  CleanJob clean_job() const;
  vorlen::CleanResult clean_on_run_thread(const CleanJob& job, ListPlace place);
  void file_cleaned(const vorlen::CleanResult& result, ListPlace place);
  bool ask_replace_raw_log(const std::filesystem::path& output);
  bool clean_step(const vorlen::MultiFileStep& step);  // run's thread
  void report_organised(const vorlen::OrganiseResult& result, const QString& output_folder,
                        bool update);

  // Keys and drops on the entries, in entry_input.cpp.
  void wire_entry_input();
  void accept_dropped_paths();
  void start_current_run();
  // The single-file input as the chooser sets it: the path, then the character name.
  void set_input_path(const QString& path);

  // The format choice and the scene row, in scene_controls.cpp.
  void build_scene_row(QGridLayout* panel_grid);
  void build_format_choice(QGridLayout* panel_grid);
  void apply_scene_and_format(vorlen::CleaningOptions& options) const;
  // Any setting changed (a toggle, the format, the scene, a name, the input).
  void settings_changed();

  // The preview beside the notebook, in preview.cpp.
  QWidget* build_preview_pane();
  void follow_settings_for_preview();
  void start_preview();
  void show_preview(const preview::Result& result, std::uint64_t generation,
                    vorlen::OutputFormat format);

  // "Show in folder" beside "Process!", in show_in_folder.cpp.
  void build_show_in_folder(QGridLayout* panel_grid);
  void set_output_folder(const QString& output_path);
  void show_output_folder();
  void open_folder(const QString& folder);

  Dialogs& dialogs;

  // The seven cleaning flags and the channel and category selections, as the toggle
  // buttons show them. The character name is not kept here: it is ent_charname's text.
  vorlen::CleaningOptions settings;

  // The organiser's memo of wanted and chosen paths, emptied at the start of each run;
  // the run's thread has it while an organiser run goes.
  vorlen::PathMemo my_pathes;

  // The action of btn_process, which follows the tab.
  void (GUI::*process_action)() = &GUI::process_file;

  UrlOpener url_opener;
  QString output_folder;  // of the last output written; empty before the first

  std::unique_ptr<RunThread> run_thread;
  QString status_text;                          // what btn_process shows once no run goes
  std::vector<vorlen::FileError> failed_files;  // of the run going, shown in one box at its end
  Action after_run;                             // the run's last report, once it has ended
  QPointer<QWidget> focus_before_run;
  bool close_after_run = false;

  QTabWidget* ntb_file_selection = nullptr;
  // The notebook's pages: each scrolls its tab frame when the window is too small.
  PageScrollArea* scr_single_file = nullptr;
  PageScrollArea* scr_multi_file = nullptr;
  PageScrollArea* scr_organise_logs = nullptr;
  QWidget* frm_single_file = nullptr;
  QWidget* frm_multi_file = nullptr;
  QWidget* frm_organise_logs = nullptr;
  QFrame* frm_charname = nullptr;
  QFrame* frm_charname_multi = nullptr;
  QFrame* frm_charname_orgalogs = nullptr;
  QFrame* frm_process_settings = nullptr;
  QFrame* frm_general_settings = nullptr;
  QFrame* frm_btn_channel = nullptr;
  QFrame* frm_btn_sys = nullptr;

  QLineEdit* ent_input = nullptr;
  QLineEdit* ent_output = nullptr;
  QLineEdit* ent_charname = nullptr;
  QLineEdit* ent_input_multi = nullptr;
  QLineEdit* ent_output_multi = nullptr;
  QLineEdit* ent_charname_multi = nullptr;
  QLineEdit* ent_input_orgalogs = nullptr;
  QLineEdit* ent_output_orgalogs = nullptr;
  QLineEdit* ent_charname_orgalogs = nullptr;

  ToggleButton* btn_keep_color = nullptr;
  ToggleButton* btn_keep_channel = nullptr;
  ToggleButton* btn_keep_lang_flag = nullptr;
  ToggleButton* btn_keep_original_part = nullptr;
  ToggleButton* btn_keep_translated_part = nullptr;
  ToggleButton* btn_keep_timestamp = nullptr;
  ToggleButton* btn_replace_charname = nullptr;
  std::array<ToggleButton*, vorlen::channel_names.size()> btn_chan_toggle{};
  std::array<ToggleButton*, vorlen::system_info_categories.size()> btn_sys_toggle{};
  QPushButton* btn_organise = nullptr;
  ToggleButton* btn_update_orgalogs = nullptr;  // "Only add new lines"
  QPushButton* btn_process = nullptr;
  QPushButton* btn_show_in_folder = nullptr;
  QPushButton* btn_cancel = nullptr;           // beside "Process!", shown during a run
  QPushButton* btn_cancel_organise = nullptr;  // below "Organise!", shown during a run
  QShortcut* esc_cancel = nullptr;
  QComboBox* cmb_format = nullptr;
  QLineEdit* ent_from = nullptr;
  QLineEdit* ent_to = nullptr;
  QLineEdit* ent_contains = nullptr;

  QSplitter* spl_preview = nullptr;
  QTextBrowser* txt_preview = nullptr;
  QLabel* lbl_preview_counts = nullptr;
  QTimer* preview_timer = nullptr;
  preview::Worker preview_worker = &preview::run;
  // Counts the previews asked for: a result of an older one is dropped.
  std::shared_ptr<std::atomic<std::uint64_t>> preview_generation =
      std::make_shared<std::atomic<std::uint64_t>>(0);
  std::unique_ptr<QThreadPool> preview_pool;
};
