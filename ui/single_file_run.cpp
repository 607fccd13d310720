// The single-file run behind "Process!" and the check of a path entry.
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <system_error>

#include "cleaning/clean_file.h"
#include "core_text.h"
#include "dialogs.h"
#include "gui.h"
#include "path_text.h"
#include "window_texts.h"

namespace {

// Shows on the process button that both files are open and reading begins.
class StatusText final : public vorlen::CleanRunObserver {
 public:
  explicit StatusText(QPushButton* button) : button_(button) {}
  void started() override { button_->setText(text_from_utf8(vorlen::started_processing_text)); }

 private:
  QPushButton* button_;
};

QString processing_error_message(const vorlen::FileError& error) {
  return QStringLiteral("The log was not cleaned.\n\n") + file_and_reason(error);
}

}  // namespace

bool GUI::check_path_exists(const QLineEdit* entry) {
  const QString text = entry->text();
  std::error_code ignored;
  if (!text.isEmpty() && std::filesystem::exists(path_from_text(text), ignored)) return true;
  dialogs.show_error(this, window_texts::selection_error_title,
                     window_texts::selection_error_message);
  return false;
}

void GUI::process_file() {
  if (!check_path_exists(ent_input)) return;
  StatusText status(btn_process);
  const vorlen::CleanResult result =
      vorlen::clean_file(path_from_text(ent_input->text()), path_from_text(ent_output->text()),
                         cleaning_options(), &status);
  if (result.error) {
    btn_process->setText(QStringLiteral("Processing failed!"));
    set_output_folder(QString());
    dialogs.show_error(this, window_texts::processing_error_title,
                       processing_error_message(*result.error));
    return;
  }
  btn_process->setText(text_from_utf8(vorlen::processing_done_text(result.counts)));
  set_output_folder(ent_output->text());
}
