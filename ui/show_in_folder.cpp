// "Show in folder", below the right end of "Process!": opens the folder of the file
// the last single-file run wrote. It stays disabled until a run has written one. The
// message after an organiser run opens its output folder the same way.
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QUrl>

#include "dialogs.h"
#include "gui.h"

namespace vorlen::ui {

namespace {

constexpr int show_in_folder_row = 21;  // below "Process!"

}  // namespace

void GUI::build_show_in_folder(QGridLayout* panel_grid) {
  btn_show_in_folder = new QPushButton(QStringLiteral("Show in folder"), frm_process_settings);
  btn_show_in_folder->setObjectName(QStringLiteral("btn_show_in_folder"));
  btn_show_in_folder->setToolTip(QStringLiteral("Open the folder of the cleaned file"));
  btn_show_in_folder->setEnabled(false);
  panel_grid->addWidget(btn_show_in_folder, show_in_folder_row, 0, 1, 2, Qt::AlignRight);
  connect(btn_show_in_folder, &QPushButton::clicked, this, &GUI::show_output_folder);
}

void GUI::set_url_opener(UrlOpener opener) {
  url_opener = std::move(opener);
}

// An empty path forgets the folder: after a failed run there is no output to show.
void GUI::set_output_folder(const QString& output_path) {
  output_folder = output_path.isEmpty() ? QString() : QFileInfo(output_path).absolutePath();
  btn_show_in_folder->setEnabled(!output_folder.isEmpty());
}

void GUI::show_output_folder() {
  if (!output_folder.isEmpty()) open_folder(output_folder);
}

// Through the URL opener; a box when no program opened it.
void GUI::open_folder(const QString& folder) {
  if (!url_opener(QUrl::fromLocalFile(folder))) {
    dialogs.show_error(this, QStringLiteral("Cannot open the folder"),
                       QStringLiteral("No program opened the folder:\n") + folder);
  }
}

}  // namespace vorlen::ui
