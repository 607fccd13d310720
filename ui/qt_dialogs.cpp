#include "qt_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace vorlen::ui {

// No title, no initial file name and no default suffix: the platform's own title is
// shown and the chosen name is taken as it is, with the system's separators ("C:\logs"
// on Windows, where Qt gives "C:/logs"). The first filter is the one in force.

QString QtDialogs::open_file(QWidget* parent, const QString& directory, const QString& filter) {
  return QDir::toNativeSeparators(
      QFileDialog::getOpenFileName(parent, QString(), directory, filter));
}

QStringList QtDialogs::open_files(QWidget* parent, const QString& directory,
                                  const QString& filter) {
  QStringList files = QFileDialog::getOpenFileNames(parent, QString(), directory, filter);
  for (QString& file : files) file = QDir::toNativeSeparators(file);
  return files;
}

QString QtDialogs::save_file(QWidget* parent, const QString& directory, const QString& filter) {
  return QDir::toNativeSeparators(
      QFileDialog::getSaveFileName(parent, QString(), directory, filter));
}

QString QtDialogs::choose_directory(QWidget* parent, const QString& directory) {
  return QDir::toNativeSeparators(QFileDialog::getExistingDirectory(parent, QString(), directory));
}

void QtDialogs::show_error(QWidget* parent, const QString& title, const QString& message) {
  QMessageBox::critical(parent, title, message);
}

bool QtDialogs::ask_question(QWidget* parent, const QString& title, const QString& question) {
  return QMessageBox::question(parent, title, question, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

bool QtDialogs::show_done(QWidget* parent, const QString& title, const QString& message,
                          const QString& action) {
  QMessageBox box(QMessageBox::Information, title, message, QMessageBox::Ok, parent);
  QPushButton* chosen = box.addButton(action, QMessageBox::ActionRole);
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
  return box.clickedButton() == chosen;
}

}  // namespace vorlen::ui
