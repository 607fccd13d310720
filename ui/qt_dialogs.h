/*
 * Declares the overrides through which code holding only a Dialogs reference, such as
 * RunController for its error boxes, reaches Qt's own choosers and message boxes without naming
 * this class.
 */
#pragma once

#include "dialogs.h"

namespace vorlen::ui {

// The real dialogs: QFileDialog's choosers and QMessageBox.
class QtDialogs final : public Dialogs {
 public:
  QString open_file(QWidget* parent, const QString& directory, const QString& filter) override;
  QStringList open_files(QWidget* parent, const QString& directory, const QString& filter) override;
  QString save_file(QWidget* parent, const QString& directory, const QString& filter) override;
  QString choose_directory(QWidget* parent, const QString& directory) override;
  void show_error(QWidget* parent, const QString& title, const QString& message) override;
  bool ask_question(QWidget* parent, const QString& title, const QString& question) override;
  bool show_done(QWidget* parent, const QString& title, const QString& message,
                 const QString& action) override;
};

}  // namespace vorlen::ui
