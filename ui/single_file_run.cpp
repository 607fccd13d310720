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

// Shows on the process button that both files are open and reading begins, and asks
// before a raw chat log is replaced.
class StatusText final : public vorlen::CleanRunObserver {
 public:
  StatusText(QWidget* window, QPushButton* button, Dialogs& dialogs)
      : window_(window), button_(button), dialogs_(dialogs) {}
  void started() override { button_->setText(text_from_utf8(vorlen::started_processing_text)); }
  bool replace_raw_log(const std::filesystem::path& output) override {
    return dialogs_.ask_question(
        window_, window_texts::replace_raw_log_title,
        text_from_path_bytes(output.string()) + window_texts::replace_raw_log_question);
  }

 private:
  QWidget* window_;
  QPushButton* button_;
  Dialogs& dialogs_;
};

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
  StatusText status(this, btn_process, dialogs);
  const vorlen::CleanResult result =
      vorlen::clean_file(path_from_text(ent_input->text()), path_from_text(ent_output->text()),
                         cleaning_options(), &status);
  if (result.error) {
    set_output_folder(QString());
    report_processing_error(*result.error);
    return;
  }
  if (result.ok()) {
    btn_process->setText(text_from_utf8(vorlen::processing_done_text(result.counts)));
    set_output_folder(ent_output->text());
  }
}

void GUI::report_processing_error(const vorlen::FileError& error) {
  btn_process->setText(QStringLiteral("Processing failed!"));
  dialogs.show_error(this, window_texts::processing_error_title,
                     QStringLiteral("The log was not cleaned.\n\n") + file_and_reason(error));
}
