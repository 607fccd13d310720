// The window around a run: the run starts on its own thread, everything that changes
// the settings or starts a run is disabled until it ends, Cancel and Escape stop it,
// and its boxes are shown once it has ended.
#include <QCloseEvent>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <utility>

#include "dialogs.h"
#include "gui.h"
#include "run_thread.h"

namespace vorlen::ui {

void GUI::wire_cancel() {
  esc_cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  esc_cancel->setEnabled(false);
  connect(esc_cancel, &QShortcut::activated, this, &GUI::cancel_run);
  for (QPushButton* cancel : {btn_cancel, btn_cancel_organise}) {
    cancel->setToolTip(QStringLiteral("Stop the run (Escape)"));
    cancel->hide();
    connect(cancel, &QPushButton::clicked, this, &GUI::cancel_run);
  }
}

bool GUI::is_running() const {
  return run_thread && run_thread->busy();
}

void GUI::cancel_run() {
  if (is_running()) run_thread->cancel();
}

void GUI::set_status(const QString& text) {
  status_text = text;
  if (!is_running()) btn_process->setText(text);
}

void GUI::start_run(QPushButton* button, const QLineEdit* file_entry, std::function<void()> work) {
  failed_files.clear();
  after_run = nullptr;
  lock_for_run(button, true);
  button->setText(button == btn_process ? QStringLiteral("Processing...")
                                        : QStringLiteral("Organising..."));
  run_thread->start(std::move(work), [this, file_entry](std::exception_ptr thrown) {
    run_ended(std::move(thrown), file_entry);
  });
}

// The texts the buttons had, the widgets back, then the boxes of the run in the order
// its steps came: the files that could not be cleaned, the run's own report, and what
// stopped it.
void GUI::run_ended(std::exception_ptr thrown, const QLineEdit* file_entry) {
  btn_process->setText(status_text);
  btn_organise->setText(QStringLiteral("Organise!"));
  lock_for_run(nullptr, false);
  if (!failed_files.empty()) {
    const ErrorBox box = processing_failures_box(std::exchange(failed_files, {}));
    dialogs.show_error(this, box.title, box.message);
  }
  if (const Action report = std::exchange(after_run, nullptr)) report();
  if (thrown) report_run_exception(std::move(thrown), file_entry);
  emit run_finished();
  if (close_after_run) close();
}

// The running button stays enabled, to show the progress legibly; a press on it does
// nothing until the run has ended.
void GUI::lock_for_run(QPushButton* running, bool locked) {
  if (locked) focus_before_run = focusWidget();
  for (QLineEdit* entry : findChildren<QLineEdit*>()) entry->setEnabled(!locked);
  for (QPushButton* button : findChildren<QPushButton*>()) {
    if (button == running || button == btn_cancel || button == btn_cancel_organise ||
        button == btn_show_in_folder) {
      continue;
    }
    button->setEnabled(!locked);
  }
  cmb_format->setEnabled(!locked);
  btn_cancel->setVisible(locked && running == btn_process);
  btn_cancel_organise->setVisible(locked && running == btn_organise);
  esc_cancel->setEnabled(locked);
  if (!locked && focus_before_run) focus_before_run->setFocus();
}

void GUI::closeEvent(QCloseEvent* event) {
  if (!is_running()) {
    QWidget::closeEvent(event);
    return;
  }
  close_after_run = true;
  cancel_run();
  event->ignore();
}

}  // namespace vorlen::ui
