#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/file_error.h"

class QLineEdit;
class QPushButton;
class QShortcut;
class QWidget;

namespace vorlen::ui {

class Dialogs;
class RunThread;

// The buttons that start the runs, each with the Cancel shown beside it while a run
// of its kind goes.
struct RunButtons {
  QPushButton* process = nullptr;
  QPushButton* cancel_process = nullptr;
  QPushButton* organise = nullptr;
  QPushButton* cancel_organise = nullptr;
};

// The runs of a window, one at a time, each on a thread of its own so that the window
// stays alive: the run's button shows how far it has got, Cancel or Escape stops it,
// and whatever else changes the settings or starts a run is disabled until it ends.
// Once it has ended, its boxes are shown in the order its steps came: the files that
// could not be cleaned, the run's own report, and what stopped it. Nothing a run
// throws reaches the event loop. The run's thread never touches a widget: it asks the
// window's thread through on_window and show_progress.
class RunController final : public QObject {
  Q_OBJECT

 public:
  enum class Kind { cleaning, organising };
  using Action = std::function<void()>;

  RunController(QWidget& window, Dialogs& dialogs, const RunButtons& buttons);
  // A run still going is cancelled and waited for, without its boxes.
  ~RunController() override;

  // From the window's thread.
  bool is_running() const;
  // Asks the run going to stop between two lines.
  void cancel();
  // Runs action, which may start a run; whatever it throws ends in an error box naming
  // the file in file_entry and the reason, never in an abort.
  void guard(const Action& action, const QLineEdit* file_entry);
  // Starts work on the run's thread; file_entry names the file if work throws.
  void start(Kind kind, const QLineEdit* file_entry, std::function<void()> work);
  // The result text of "Process!": shown at once, or at the end of the run going.
  void set_status(const QString& text);
  // A file the run could not read or write, listed in one box at the run's end.
  void add_failed_file(const vorlen::FileError& error);
  // The run's last report, shown once it has ended.
  void report_at_end(Action report);
  // A widget that a run leaves as it is, enabled or not.
  void exempt(QWidget* widget);
  // Calls hook on the window's thread after each progress report, while the run
  // waits for it; by default nothing is called (tests act there, at a point of the
  // run that they know).
  void set_progress_hook(Action hook);
  // True when the window may close now; during a run false, and the run is cancelled
  // and the window closed once it has ended.
  bool may_close();

  // From the run's thread.
  bool cancel_requested() const;
  // Runs call on the window's thread and waits for it; rethrows what it throws.
  void on_window(const std::function<void()>& call);
  // Shows text on the running button, unless the run has ended by then.
  void show_progress(const QString& text);
  // Runs call on the window's thread later, without waiting, unless the run has ended
  // by then (news for a pane).
  void post(Action call);

 signals:
  // A run has ended and its boxes were shown.
  void finished();

 private:
  void ended(std::exception_ptr thrown, const QLineEdit* file_entry);
  void lock(bool locked);
  void report_exception(std::exception_ptr thrown, const QLineEdit* file_entry);

  QWidget& window_;
  Dialogs& dialogs_;
  RunButtons buttons_;
  QShortcut* escape_ = nullptr;
  std::unique_ptr<RunThread> thread_;
  QPushButton* running_ = nullptr;               // the button of the run going
  QList<QWidget*> exempt_;                       // left alone by the lock
  QString status_;                               // what "Process!" shows once no run goes
  std::vector<vorlen::FileError> failed_files_;  // of the run going
  Action after_run_;                             // the run's last report
  Action progress_hook_;
  QPointer<QWidget> focus_before_run_;
  bool close_after_run_ = false;
};

}  // namespace vorlen::ui
