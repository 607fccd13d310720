#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QPushButton;
class QUrl;
class QWidget;

namespace vorlen::ui {

class Dialogs;

// "Show in folder": opens the folder of the file the last single-file run wrote, and
// stays disabled until a run has written one. The message after an organiser run
// opens its output folder the same way. A child of the window.
class ShowInFolder final : public QObject {
  Q_OBJECT

 public:
  // Opens a URL in the desktop's own program; false when it could not.
  using UrlOpener = std::function<bool(const QUrl&)>;

  ShowInFolder(QPushButton* button, Dialogs& dialogs, QWidget* window);

  // By default the desktop's (QDesktopServices::openUrl).
  void set_url_opener(UrlOpener opener);
  // The file a run wrote; an empty path forgets the folder, after a failed run.
  void set_output(const QString& output_path);
  // Through the URL opener; a box when no program opened it.
  void open_folder(const QString& folder);

 private:
  void show_output_folder();

  QPushButton* button_;
  Dialogs& dialogs_;
  QWidget* window_;
  UrlOpener url_opener_;
  QString output_folder_;  // of the last output written; empty before the first
};

}  // namespace vorlen::ui
