#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vorlen::ui {

// The dialogs the window opens: the platform's choosers, the error box, a question and
// the message after a run. The program passes QtDialogs; tests pass an object that
// answers on the user's behalf.
// Every chooser returns an empty text or list when the user cancels.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual QString open_file(QWidget* parent, const QString& directory, const QString& filter) = 0;
  virtual QStringList open_files(QWidget* parent, const QString& directory,
                                 const QString& filter) = 0;
  virtual QString save_file(QWidget* parent, const QString& directory, const QString& filter) = 0;
  virtual QString choose_directory(QWidget* parent, const QString& directory) = 0;
  // Modal, with the error icon; returns when the user has closed it.
  virtual void show_error(QWidget* parent, const QString& title, const QString& message) = 0;
  // Modal, with the question icon, Yes and No, No the default; true for Yes.
  virtual bool ask_question(QWidget* parent, const QString& title, const QString& question) = 0;
  // Modal, with the information icon, OK and a button labelled action, OK the default;
  // true when the user chose action.
  virtual bool show_done(QWidget* parent, const QString& title, const QString& message,
                         const QString& action) = 0;
};

}  // namespace vorlen::ui
