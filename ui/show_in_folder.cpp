/*
 * Remembers the folder of the last output file, keeps the button enabled only while there is one,
 * and opens it on a click through a replaceable URL opener, with an error box when that reports
 * failure.
 */
#include "show_in_folder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QUrl>
#include <QWidget>
#include <utility>

#include "dialogs.h"

namespace vorlen::ui {

ShowInFolder::ShowInFolder(QPushButton* button, Dialogs& dialogs, QWidget* window)
    : QObject(window),
      button_(button),
      dialogs_(dialogs),
      window_(window),
      url_opener_(&QDesktopServices::openUrl) {
  connect(button_, &QPushButton::clicked, this, &ShowInFolder::show_output_folder);
}

void ShowInFolder::set_url_opener(UrlOpener opener) {
  // Must be callable: open_folder() calls it without a test.
  url_opener_ = std::move(opener);
}

void ShowInFolder::set_output(const QString& output_path) {
  // Made absolute now, so a later change of the working directory does not matter:
  // "/logs/out/chat.txt" gives "/logs/out".
  output_folder_ = output_path.isEmpty() ? QString() : QFileInfo(output_path).absolutePath();
  button_->setEnabled(!output_folder_.isEmpty());
}

void ShowInFolder::show_output_folder() {
  if (!output_folder_.isEmpty()) open_folder(output_folder_);
}

void ShowInFolder::open_folder(const QString& folder) {
  if (!url_opener_(QUrl::fromLocalFile(folder))) {
    dialogs_.show_error(
        window_, QStringLiteral("Cannot open the folder"),
        QStringLiteral("No program opened the folder:\n") + QDir::toNativeSeparators(folder));
  }
}

}  // namespace vorlen::ui
