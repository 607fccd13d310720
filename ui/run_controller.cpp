/*
 * Carries a run through its life on the window's side. start clears what the last run left, locks
 * the widgets and hands the work to RunThread; when the work has returned or thrown, RunThread
 * calls ended on the window's thread, which undoes the lock and shows what was collected
 * meanwhile. The members have no mutex: the run's thread reaches them through on_window, post and
 * show_progress, which hand the call to the window's thread.
 */
#include "run_controller.h"

#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>
#include <new>
#include <string>
#include <utility>

#include "core_text.h"
#include "dialogs.h"
#include "path_text.h"
#include "run_report.h"
#include "run_thread.h"
#include "window_texts.h"

namespace vorlen::ui {

// The button's own text becomes the first status_, so a run that sets no status gives the button
// that text back at its end.
RunController::RunController(QWidget& window, Dialogs& dialogs, const RunButtons& buttons)
    : window_(window),
      dialogs_(dialogs),
      buttons_(buttons),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), &window)),
      thread_(std::make_unique<RunThread>()),
      status_(buttons.process->text()) {
  // Off until lock turns it on for a run, so that Escape keeps any other use it has in the window.
  escape_->setEnabled(false);
  connect(escape_, &QShortcut::activated, this, &RunController::cancel);
  for (QPushButton* cancel_button : {buttons_.cancel_process, buttons_.cancel_organise}) {
    cancel_button->setToolTip(QStringLiteral("Stop the run (Escape)"));
    cancel_button->hide();
    connect(cancel_button, &QPushButton::clicked, this, &RunController::cancel);
    // Exempt from lock, since it must stay pressable just while the other buttons are disabled.
    exempt_.append(cancel_button);
  }
}

// Defined here, where RunThread is a complete type, as the unique_ptr to it requires.
RunController::~RunController() = default;

bool RunController::is_running() const {
  return thread_->busy();
}

void RunController::cancel() {
  if (is_running()) thread_->cancel();
}

bool RunController::cancel_requested() const {
  return thread_->cancel_requested();
}

void RunController::on_window(const std::function<void()>& call) {
  thread_->on_window(call);
}

void RunController::show_progress(const QString& text) {
  // RunThread::post drops the call once the run is over, so running_, null by then, is not
  // dereferenced.
  thread_->post([this, text] { running_->setText(text); });
  // Asked for after the text was posted, so the hook finds the new text already on the button.
  if (progress_hook_) on_window(progress_hook_);
}

void RunController::post(Action call) {
  thread_->post(std::move(call));
}

void RunController::set_progress_hook(Action hook) {
  progress_hook_ = std::move(hook);
}

void RunController::set_status(const QString& text) {
  status_ = text;
  if (!is_running()) buttons_.process->setText(text);
}

void RunController::add_failed_file(const vorlen::FileError& error) {
  failed_files_.push_back(error);
}

void RunController::report_at_end(Action report) {
  after_run_ = std::move(report);
}

void RunController::exempt(QWidget* widget) {
  exempt_.append(widget);
}

bool RunController::may_close() {
  if (!is_running()) return true;
  close_after_run_ = true;
  cancel();
  return false;
}

// Call it only while no run is going: the state below is reset before RunThread is asked, and
// RunThread ignores a second start.
void RunController::start(Kind kind, const QLineEdit* file_entry, std::function<void()> work) {
  failed_files_.clear();
  after_run_ = nullptr;
  // Set before lock(true), which compares with running_ to leave this button enabled and to choose
  // the Cancel to show.
  running_ = kind == Kind::cleaning ? buttons_.process : buttons_.organise;
  lock(true);
  running_->setText(kind == Kind::cleaning ? QStringLiteral("Processing...")
                                           : QStringLiteral("Organising..."));
  // The entry is kept as a pointer and its text read only if work throws, so it must outlive the
  // run.
  thread_->start(std::move(work), [this, file_entry](std::exception_ptr thrown) {
    ended(std::move(thrown), file_entry);
  });
}

// The texts the buttons had, the widgets back, then the boxes of the run.
void RunController::ended(std::exception_ptr thrown, const QLineEdit* file_entry) {
  buttons_.process->setText(status_);
  buttons_.organise->setText(QStringLiteral("Organise!"));
  running_ = nullptr;
  lock(false);
  if (!failed_files_.empty()) {
    const ErrorBox box = processing_failures_box(std::exchange(failed_files_, {}));
    dialogs_.show_error(&window_, box.title, box.message);
  }
  // Taken out of the member before the call, so the report may itself start a run, which resets
  // after_run_, without destroying the function being executed.
  if (const Action report = std::exchange(after_run_, nullptr)) report();
  if (thrown) report_exception(std::move(thrown), file_entry);
  emit finished();
  if (close_after_run_) window_.close();
}

// The running button stays enabled, to show the progress legibly; a press on it does
// nothing until the run has ended.
void RunController::lock(bool locked) {
  // Noted before anything is disabled, because disabling the focused widget takes its focus away.
  // The QPointer turns null if the widget is deleted meanwhile.
  if (locked) focus_before_run_ = window_.focusWidget();
  for (QLineEdit* entry : window_.findChildren<QLineEdit*>()) entry->setEnabled(!locked);
  for (QComboBox* choice : window_.findChildren<QComboBox*>()) choice->setEnabled(!locked);
  for (QPushButton* button : window_.findChildren<QPushButton*>()) {
    // Unlocking enables each button that is not exempt, whatever it was before the run; one whose
    // state must survive a run has to be exempt.
    if (button != running_ && !exempt_.contains(button)) button->setEnabled(!locked);
  }
  buttons_.cancel_process->setVisible(locked && running_ == buttons_.process);
  buttons_.cancel_organise->setVisible(locked && running_ == buttons_.organise);
  escape_->setEnabled(locked);
  if (!locked && focus_before_run_) focus_before_run_->setFocus();
}

// Catches only what action throws before returning; what a started run throws arrives through
// ended.
void RunController::guard(const Action& action, const QLineEdit* file_entry) {
  try {
    action();
  } catch (...) {
    report_exception(std::current_exception(), file_entry);
  }
}

void RunController::report_exception(std::exception_ptr thrown, const QLineEdit* file_entry) {
  std::string reason;
  try {
    std::rethrow_exception(std::move(thrown));
  } catch (const std::bad_alloc&) {
    reason = "not enough memory to go on";
  } catch (const std::exception& error) {
    reason = error.what();
  } catch (...) {
    reason = "an unknown failure";
  }
  const vorlen::FileError error(path_bytes_from_text(file_entry->text()), reason);
  dialogs_.show_error(&window_, window_texts::run_error_title,
                      QStringLiteral("The run stopped.\n\n") + file_and_reason(error));
}

}  // namespace vorlen::ui
