// The single-file run behind "Process!", the cleaning of one file that the multi-file
// run repeats, and the check of a path entry.
#include <QLineEdit>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "cleaning/clean_file.h"
#include "core_text.h"
#include "dialogs.h"
#include "gui.h"
#include "multi_file_pane.h"
#include "multi_file_tab.h"
#include "path_text.h"
#include "run_controller.h"
#include "run_report.h"
#include "show_in_folder.h"
#include "window_texts.h"

namespace vorlen::ui {

namespace {

// Tells the window, from the run's thread, how far the cleaning has got; asks it
// whether to stop, and before a raw chat log is replaced.
class WindowObserver final : public vorlen::CleanRunObserver {
 public:
  using Ask = std::function<bool(const std::filesystem::path&)>;
  WindowObserver(RunController& run, ListPlace place, Ask ask)
      : run_(run), place_(place), ask_(std::move(ask)) {}

  void started() override {
    show(place_.count == 0 ? text_from_utf8(vorlen::started_processing_text)
                           : clean_progress_text({}, place_));
  }
  void progress(const vorlen::CleanProgress& progress) override {
    show(clean_progress_text(progress, place_));
  }
  bool cancelled() override { return run_.cancel_requested(); }
  bool replace_raw_log(const std::filesystem::path& output) override {
    bool replace = false;
    run_.on_window([&] { replace = ask_(output); });
    return replace;
  }

 private:
  void show(const QString& text) { run_.show_progress(text); }

  RunController& run_;
  ListPlace place_;
  Ask ask_;
};

}  // namespace

bool GUI::check_path_exists(const QLineEdit* entry) {
  const QString text = entry->text();
  std::error_code ignored;
  if (!text.isEmpty() && std::filesystem::exists(path_from_text(text), ignored)) return true;
  dialogs_.show_error(this, window_texts::selection_error_title,
                      window_texts::selection_error_message);
  return false;
}

void GUI::process_file() {
  if (!check_path_exists(ent_input)) return;
  run_controller_->start(RunController::Kind::cleaning, ent_input, [this, job = clean_job()] {
    const vorlen::CleanResult result = clean_on_run_thread(job, {});
    run_controller_->on_window([&] { file_cleaned(result, {}); });
  });
}

GUI::CleanJob GUI::clean_job() const {
  return {path_from_text(ent_input->text()), path_from_text(ent_output->text()),
          cleaning_options()};
}

vorlen::CleanResult GUI::clean_on_run_thread(const CleanJob& job, ListPlace place) {
  WindowObserver observer(*run_controller_, place, [this](const std::filesystem::path& output) {
    return ask_replace_raw_log(output);
  });
  return vorlen::clean_file(job.input, job.output, job.options, &observer);
}

// The status text after one file; a file that could not be read or written goes into
// the box shown at the end of the run.
void GUI::file_cleaned(const vorlen::CleanResult& result, ListPlace place) {
  if (place.count > 0) {
    frm_multi_file->results()->set_result(place.number, file_result_text(result), result.ok());
  }
  if (result.error) {
    show_in_folder_->set_output(QString());
    run_controller_->set_status(QStringLiteral("Processing failed!"));
    run_controller_->add_failed_file(*result.error);
  } else if (result.end == vorlen::CleanEnd::cancelled) {
    run_controller_->set_status(cancelled_status(place, true));
  } else if (result.ok()) {
    run_controller_->set_status(text_from_utf8(vorlen::processing_done_text(result.counts)));
    show_in_folder_->set_output(ent_output->text());
  }
}

bool GUI::ask_replace_raw_log(const std::filesystem::path& output) {
  return dialogs_.ask_question(this, window_texts::replace_raw_log_title,
                               text_from_path(output) + window_texts::replace_raw_log_question);
}

void GUI::report_processing_error(const vorlen::FileError& error) {
  run_controller_->set_status(QStringLiteral("Processing failed!"));
  const ErrorBox box = processing_failures_box({error});
  dialogs_.show_error(this, box.title, box.message);
}

}  // namespace vorlen::ui
