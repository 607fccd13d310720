// The window: the notebook with its four tabs, and beside it the pane of the tab shown.
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>

#include "gui.h"
#include "multi_file_tab.h"
#include "organise_tab.h"
#include "page_scroll.h"
#include "search_tab.h"
#include "settings_panel.h"
#include "single_file_tab.h"
#include "window_texts.h"

namespace vorlen::ui {

void GUI::build_window() {
  setWindowTitle(window_texts::title);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 3, 0, 3);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(1, 1);  // extra height stays empty below the notebook

  ntb_file_selection = new QTabWidget(this);
  ntb_file_selection->setObjectName(QStringLiteral("ntb_file_selection"));
  // The pane of the tab shown, beside the notebook; it gives way first when the window
  // is narrow, and may be folded away.
  stk_panes = new QStackedWidget(this);
  stk_panes->setObjectName(QStringLiteral("stk_panes"));
  // No width of its own that the window must keep: on a narrow screen the notebook keeps
  // the width it needs and the pane takes what is left.
  stk_panes->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  spl_preview = new QSplitter(Qt::Horizontal, this);
  spl_preview->setObjectName(QStringLiteral("spl_preview"));
  spl_preview->setChildrenCollapsible(true);
  spl_preview->addWidget(ntb_file_selection);
  spl_preview->addWidget(stk_panes);
  spl_preview->setStretchFactor(0, 0);
  spl_preview->setStretchFactor(1, 1);
  grid->addWidget(spl_preview, 0, 0, 1, 2);

  frm_process_settings = new SettingsPanel;
  btn_process = frm_process_settings->process_button();
  connect(btn_process, &QPushButton::clicked, this, &GUI::press_process);
  build_single_file_tab();
  build_multi_file_tab();
  build_organise_tab();
  frm_process_settings->place_in(frm_single_file);
  build_search_tab();
}

void GUI::add_tab(QWidget* tab, QWidget* pane, const QString& name, const QString& text) {
  auto* page = new PageScrollArea(tab, name);
  ntb_file_selection->addTab(page, text);
  stk_panes->addWidget(pane);
}

void GUI::build_single_file_tab() {
  frm_single_file = new SingleFileTab(
      {[this] { get_input_filepath(); }, [this] { get_output_filepath(); },
       [this] { return preview_settings(); }, [this] { return scene_list_settings(); }});
  ent_input = frm_single_file->input_entry();
  ent_output = frm_single_file->output_entry();
  ent_charname = frm_single_file->charname_entry();
  frm_charname = frm_single_file->charname_frame();
  frm_preview = frm_single_file->preview();
  frm_scenes = frm_single_file->scenes();
  add_tab(frm_single_file, frm_single_file->pane(), QStringLiteral("scr_single_file"),
          window_texts::single_file_tab);
}

void GUI::build_multi_file_tab() {
  frm_multi_file =
      new MultiFileTab({[this] { get_input_filepaths(); }, [this] { get_output_directory(); },
                        [this] {
                          if (!is_running()) run_guarded(&GUI::merge_files, ent_input_multi);
                        }});
  ent_input_multi = frm_multi_file->input_entry();
  ent_output_multi = frm_multi_file->output_entry();
  ent_charname_multi = frm_multi_file->charname_entry();
  frm_charname_multi = frm_multi_file->charname_frame();
  btn_merge = frm_multi_file->merge_button();
  add_tab(frm_multi_file, frm_multi_file->pane(), QStringLiteral("scr_multi_file"),
          window_texts::multi_file_tab);
}

void GUI::build_organise_tab() {
  frm_organise_logs =
      new OrganiseTab({[this] { get_input_dir_orgalogs(); }, [this] { get_output_dir_orgalogs(); },
                       [this] { press_organise(); }});
  ent_input_orgalogs = frm_organise_logs->input_entry();
  ent_output_orgalogs = frm_organise_logs->output_entry();
  ent_charname_orgalogs = frm_organise_logs->charname_entry();
  frm_charname_orgalogs = frm_organise_logs->charname_frame();
  btn_organise = frm_organise_logs->organise_button();
  add_tab(frm_organise_logs, frm_organise_logs->pane(), QStringLiteral("scr_organise_logs"),
          window_texts::organise_tab);
}

void GUI::build_search_tab() {
  frm_search = new SearchTab(dialogs_, {[this] { return frm_process_settings->options(); },
                                        [this] { return ent_output_orgalogs->text(); }});
  add_tab(frm_search, frm_search->pane(), QStringLiteral("scr_search"), window_texts::search_tab);
  connect(frm_search, &SearchTab::open_scene, this, &GUI::open_scene);
}

}  // namespace vorlen::ui
