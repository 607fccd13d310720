// The window, the notebook and the three tabs with their entries and path buttons.
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

#include "gui.h"
#include "page_scroll.h"
#include "preview_pane.h"
#include "scene_list_pane.h"
#include "search_tab.h"
#include "settings_panel.h"
#include "toggle_button.h"
#include "window_texts.h"

namespace vorlen::ui {

namespace {

// The object name is what findChild and style sheet selectors match; the accessible name is what a
// screen reader speaks for a field that has no text of its own.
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

// Shared by the multi-file and organise tabs; the single-file tab has its own shorter label.
const QString detected_charname_label =
    QStringLiteral("Char name (detected from file name of each file if empty):");

constexpr int update_row = 3;  // the organise tab's "Only add new lines", below the name row

// The row of "Organise!" and the last row of a tab's grid, which holds the organise
// tab's Cancel during a run; the row below it takes the extra height, so that the
// rows stay packed at the top of the page.
constexpr int organise_row = 10;
constexpr int last_tab_row = organise_row + 1;

// A tab frame whose column 0, the entries, takes the extra width.
QWidget* make_tab(const QString& name) {
  // The tab has no parent yet: build_window hands it to a PageScrollArea.
  auto* tab = new QWidget;
  tab->setObjectName(name);
  // Building the grid with the tab as parent installs it as tab->layout(), which add_path_row and
  // build_charname_frame cast back to a QGridLayout.
  auto* grid = new QGridLayout(tab);
  grid->setColumnStretch(0, 1);
  // Row 12 (10 + 1 + 1) holds no widget. It is the only row with a stretch, so it grows while rows
  // 0 to 11 keep their natural height.
  grid->setRowStretch(last_tab_row + 1, 1);
  return tab;
}

}  // namespace

// The order matters here: the preview panes come first because build_search_tab connects to
// frm_preview, and the settings panel can be placed only once the single-file tab exists.
void GUI::build_window() {
  setWindowTitle(window_texts::title);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 3, 0, 3);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(1, 1);  // extra height stays empty below the notebook

  ntb_file_selection = new QTabWidget(this);
  ntb_file_selection->setObjectName(QStringLiteral("ntb_file_selection"));
  spl_preview = new QSplitter(Qt::Horizontal, this);
  spl_preview->setObjectName(QStringLiteral("spl_preview"));
  spl_preview->setChildrenCollapsible(true);
  // Both panes get a callback instead of the settings themselves, so each call reads what is set
  // at that moment. A call made before this method is done could meet entries and a settings panel
  // that do not exist yet.
  frm_preview = new PreviewPane([this] { return preview_settings(); }, this);
  frm_scenes = new SceneListPane([this] { return scene_list_settings(); }, this);
  // The scene list above the preview, in the preview's column: the window grows no wider.
  auto* spl_scenes = new QSplitter(Qt::Vertical, this);
  spl_scenes->setObjectName(QStringLiteral("spl_scenes"));
  spl_scenes->addWidget(frm_scenes);
  spl_scenes->addWidget(frm_preview);
  // The indexes follow the order of the addWidget calls, scene list 0 and preview 1, so the calls
  // and the factors must change together.
  spl_scenes->setStretchFactor(0, 1);
  spl_scenes->setStretchFactor(1, 2);
  spl_preview->addWidget(ntb_file_selection);
  spl_preview->addWidget(spl_scenes);
  // With factor 0 the notebook keeps its width when the window grows, and the preview column takes
  // the extra.
  spl_preview->setStretchFactor(0, 0);
  spl_preview->setStretchFactor(1, 1);
  grid->addWidget(spl_preview, 0, 0, 1, 2);

  frm_process_settings = new SettingsPanel;
  btn_process = frm_process_settings->process_button();
  connect(btn_process, &QPushButton::clicked, this, &GUI::press_process);
  scr_single_file = new PageScrollArea(build_single_file_tab(), QStringLiteral("scr_single_file"));
  scr_multi_file = new PageScrollArea(build_multi_file_tab(), QStringLiteral("scr_multi_file"));
  scr_organise_logs = new PageScrollArea(build_organise_tab(), QStringLiteral("scr_organise_logs"));
  // The order of the addTab calls fixes the tab indexes: single file 0, multi file 1, organise 2,
  // and search 3, added by build_search_tab.
  ntb_file_selection->addTab(scr_single_file, window_texts::single_file_tab);
  ntb_file_selection->addTab(scr_multi_file, window_texts::multi_file_tab);
  ntb_file_selection->addTab(scr_organise_logs, window_texts::organise_tab);
  // Needs frm_single_file, which build_single_file_tab set above.
  frm_process_settings->place_in(frm_single_file);
  build_search_tab();
}

// Adds the name row to a tab from make_tab and hands back two widgets: the frame as the result and
// the line edit through entry. The suffix keeps object names apart: an empty one gives
// "ent_charname", "_multi" gives "ent_charname_multi".
QFrame* GUI::build_charname_frame(QWidget* tab, const QString& suffix, const QString& label,
                                  QLineEdit*& entry) {
  auto* frame = new QFrame(tab);
  frame->setObjectName(QStringLiteral("frm_charname") + suffix);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(0, 0, 0, 0);
  // Column 1 is the entry here, unlike in the tab's own grid, where the entries are in column 0.
  grid->setColumnStretch(1, 1);
  auto* lbl = new QLabel(label, frame);
  lbl->setObjectName(QStringLiteral("lbl_charname") + suffix);
  entry =
      make_entry(frame, QStringLiteral("ent_charname") + suffix, QStringLiteral("Character name"));
  lbl->setBuddy(entry);
  grid->addWidget(lbl, 0, 0);
  grid->addWidget(entry, 0, 1);
  // Row 2 lies below the two path rows, and the frame spans both the entry and the button column.
  // The cast is unchecked, so a tab with another kind of layout would be undefined behaviour.
  static_cast<QGridLayout*>(tab->layout())->addWidget(frame, 2, 0, 1, 2);
  return frame;
}

// Fills one row of a tab from make_tab with an entry and its button, and connects the button to
// the chooser, a GUI member function. Rows 0 and 1 are used for paths; row 2 belongs to the name
// frame.
QLineEdit* GUI::add_path_row(QWidget* tab, int row, const PathRow& path) {
  QLineEdit* entry = make_entry(tab, path.entry, path.entry_holds);
  QPushButton* button = make_button(tab, path.button, path.button_text);
  auto* grid = static_cast<QGridLayout*>(tab->layout());
  grid->addWidget(entry, row, 0);
  grid->addWidget(button, row, 1);
  connect(button, &QPushButton::clicked, this, path.chooser);
  return entry;
}

QWidget* GUI::build_single_file_tab() {
  frm_single_file = make_tab(QStringLiteral("frm_single_file"));
  // The values are the entry's object name, what it holds, the button's object name, its text and
  // the chooser. The first four are all strings, so two of them swapped would still compile.
  ent_input = add_path_row(
      frm_single_file, 0,
      {QStringLiteral("ent_input"), QStringLiteral("Input file"), QStringLiteral("btn_input"),
       QStringLiteral("Input file"), &GUI::get_input_filepath});
  ent_output = add_path_row(
      frm_single_file, 1,
      {QStringLiteral("ent_output"), QStringLiteral("Output file"), QStringLiteral("btn_output"),
       QStringLiteral("Output file"), &GUI::get_output_filepath});
  frm_charname =
      build_charname_frame(frm_single_file, QString(), QStringLiteral("Char name:"), ent_charname);
  // The prompt is real text and not a placeholder, so text() returns it until it is changed; code
  // that reads the name has to allow for that. The other tabs' name entries start empty.
  ent_charname->setText(window_texts::charname_prompt);
  return frm_single_file;
}

// Same rows as the single-file tab, but with choosers for several files and a directory, and a
// Merge button that gets no place in the grid here.
QWidget* GUI::build_multi_file_tab() {
  frm_multi_file = make_tab(QStringLiteral("frm_multi_file"));
  ent_input_multi = add_path_row(frm_multi_file, 0,
                                 {QStringLiteral("ent_input_multi"), QStringLiteral("Input files"),
                                  QStringLiteral("btn_input_multi"), QStringLiteral("Input files"),
                                  &GUI::get_input_filepaths});
  ent_output_multi =
      add_path_row(frm_multi_file, 1,
                   {QStringLiteral("ent_output_multi"), QStringLiteral("Output directory"),
                    QStringLiteral("btn_output_multi"), QStringLiteral("Output directory"),
                    &GUI::get_output_directory});
  frm_charname_multi = build_charname_frame(frm_multi_file, QStringLiteral("_multi"),
                                            detected_charname_label, ent_charname_multi);
  // Shown beside "Process!" while the tab is (on_tab_change).
  btn_merge = make_button(frm_multi_file, QStringLiteral("btn_merge"), QStringLiteral("Merge"));
  btn_merge->setToolTip(
      QStringLiteral("Merge the input files into one log, each line once, in time order"));
  // Without an explicit hide, a child widget appears together with its parent, and this one, being
  // in no layout, would lie over the top left corner of the tab.
  btn_merge->hide();
  connect(btn_merge, &QPushButton::clicked, this, [this] {
    // A click during a run does nothing.
    if (!is_running()) run_guarded(&GUI::merge_files, ent_input_multi);
  });
  return frm_multi_file;
}

// Uses rows 0 and 1 for the paths, 2 for the name, 3 for the toggle, 10 for "Organise!" and 11 for
// Cancel; nothing is put in rows 4 to 9 here.
QWidget* GUI::build_organise_tab() {
  frm_organise_logs = make_tab(QStringLiteral("frm_organise_logs"));
  ent_input_orgalogs =
      add_path_row(frm_organise_logs, 0,
                   {QStringLiteral("ent_input_orgalogs"), QStringLiteral("Input directory"),
                    QStringLiteral("btn_input_orgalogs"), QStringLiteral("Input directory"),
                    &GUI::get_input_dir_orgalogs});
  ent_output_orgalogs =
      add_path_row(frm_organise_logs, 1,
                   {QStringLiteral("ent_output_orgalogs"), QStringLiteral("Output directory"),
                    QStringLiteral("btn_output_orgalogs"),
                    QStringLiteral("(Empty) Output directory"), &GUI::get_output_dir_orgalogs});
  frm_charname_orgalogs = build_charname_frame(frm_organise_logs, QStringLiteral("_orgalogs"),
                                               detected_charname_label, ent_charname_orgalogs);
  auto* grid = static_cast<QGridLayout*>(frm_organise_logs->layout());
  btn_update_orgalogs = new ToggleButton(QStringLiteral("Only add new lines"), frm_organise_logs);
  btn_update_orgalogs->setObjectName(QStringLiteral("btn_update_orgalogs"));
  btn_update_orgalogs->setToolTip(
      QStringLiteral("Go on from what the last run into the output directory filed, appending "
                     "only the lines added to the logs since"));
  // The alignment keeps the toggle at its own width; without it the button could be stretched
  // across the whole entry column.
  grid->addWidget(btn_update_orgalogs, update_row, 0, Qt::AlignLeft);
  btn_organise =
      make_button(frm_organise_logs, QStringLiteral("btn_organise"), QStringLiteral("Organise!"));
  // Spans both columns, as wide as an entry and its button together.
  grid->addWidget(btn_organise, organise_row, 0, 1, 2);
  connect(btn_organise, &QPushButton::clicked, this, &GUI::press_organise);
  btn_cancel_organise = make_button(frm_organise_logs, QStringLiteral("btn_cancel_organise"),
                                    QStringLiteral("Cancel"));
  grid->addWidget(btn_cancel_organise, last_tab_row, 0, Qt::AlignLeft);
  return frm_organise_logs;
}

// Runs last in build_window, since it connects to frm_preview and its callbacks read
// frm_process_settings and ent_output_orgalogs. They read them at each call, so the search follows
// later changes of the options and the output directory.
void GUI::build_search_tab() {
  frm_search = new SearchTab(dialogs, {[this] { return frm_process_settings->options(); },
                                       [this] { return ent_output_orgalogs->text(); }});
  scr_search = new PageScrollArea(frm_search, QStringLiteral("scr_search"));
  ntb_file_selection->addTab(scr_search, window_texts::search_tab);
  connect(frm_search, &SearchTab::show_in_preview, frm_preview, &PreviewPane::show_content);
  connect(frm_search, &SearchTab::open_scene, this, &GUI::open_scene);
}

}  // namespace vorlen::ui
