// Keys and drops on the entries: Enter in an entry starts the run of its tab,
// Ctrl+Return starts the run of the tab shown, and files dropped from a file manager
// fill an entry as its chooser would.
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <initializer_list>

#include "gui.h"
#include "multi_file_tab.h"
#include "organise_tab.h"
#include "path_drop.h"
#include "search_tab.h"
#include "single_file_tab.h"

namespace vorlen::ui {

void GUI::wire_entry_input() {
  for (QLineEdit* entry : {ent_input, ent_output, ent_charname, ent_input_multi, ent_output_multi,
                           ent_charname_multi}) {
    connect(entry, &QLineEdit::returnPressed, btn_process, &QAbstractButton::click);
  }
  for (QLineEdit* entry : {ent_input_orgalogs, ent_output_orgalogs, ent_charname_orgalogs}) {
    connect(entry, &QLineEdit::returnPressed, btn_organise, &QAbstractButton::click);
  }
  for (const QKeySequence& keys :
       {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &GUI::start_current_run);
  }
}

// Through the button, so that a button that cannot be pressed starts nothing. A tab
// without a run starts nothing.
void GUI::start_current_run() {
  const QWidget* tab = current_tab();
  if (tab == frm_organise_logs) {
    btn_organise->click();
  } else if (tab == frm_single_file || tab == frm_multi_file) {
    btn_process->click();
  } else if (tab == frm_search) {
    frm_search->search_button()->click();
  }
}

void GUI::accept_dropped_paths() {
  const auto into = [](QLineEdit* entry) {
    return [entry](const QStringList& paths) { entry->setText(paths.first()); };
  };
  new PathDrop(ent_input, DropTakes::one_path,
               [this](const QStringList& paths) { set_input_path(paths.first()); });
  new PathDrop(ent_output, DropTakes::one_path, into(ent_output));
  new PathDrop(ent_input_multi, DropTakes::several_paths, [this](const QStringList& paths) {
    ent_input_multi->setText(paths.join(QLatin1Char(';')));
  });
  new PathDrop(ent_output_multi, DropTakes::one_directory, into(ent_output_multi));
  new PathDrop(ent_input_orgalogs, DropTakes::one_directory, into(ent_input_orgalogs));
  new PathDrop(ent_output_orgalogs, DropTakes::one_directory, into(ent_output_orgalogs));
}

}  // namespace vorlen::ui
