// The runs of the multi-file tab and of the organise tab.
#include <QFileInfo>
#include <QLineEdit>

#include "batch/multi_file_run.h"
#include "cleaning/clean_file.h"
#include "core_text.h"
#include "dialogs.h"
#include "gui.h"
#include "multi_file_pane.h"
#include "multi_file_tab.h"
#include "organise/log_organiser.h"
#include "organise_pane.h"
#include "organise_report.h"
#include "organise_tab.h"
#include "path_text.h"
#include "run_controller.h"
#include "run_report.h"
#include "show_in_folder.h"

namespace vorlen::ui {

namespace {

// The core's text of a path typed into an entry.
std::string path_bytes(const QLineEdit* entry) {
  return path_bytes_from_text(entry->text());
}

// Shows on "Organise!", from the run's thread, how far the run has got; asks the
// window whether to stop.
class OrganiseProgressText final : public vorlen::OrganiseObserver {
 public:
  OrganiseProgressText(RunController& run, OrganisePane& report) : run_(run), report_(report) {}
  void file_started(const std::filesystem::path& file) override {
    run_.post([report = &report_, file = text_from_path(file)] { report->reading(file); });
  }
  void progress(const vorlen::OrganiseProgress& done) override {
    const QString text = organise_progress_text(done);
    run_.post([report = &report_, text] { report->progressed(text); });
    run_.show_progress(text);
  }
  bool cancelled() override { return run_.cancel_requested(); }

 private:
  RunController& run_;
  OrganisePane& report_;
};

}  // namespace

// For each path of the list: fill the single-file tab's three entries, then clean the
// file they name. A missing path, or a file whose output is one of the list's inputs,
// gets its own box at once; the files that could not be read or written are listed
// in one box at the end. The run goes on with the next path until the list ends or
// it is cancelled.
void GUI::process_files() {
  std::vector<std::string> inputs = vorlen::split_input_list(path_bytes(ent_input_multi));
  std::string output_dir = path_bytes(ent_output_multi);
  std::string name_override = ent_charname_multi->text().toStdString();
  std::string name_field = ent_charname->text().toStdString();
  QStringList listed;
  for (const std::string& input : inputs) listed << text_from_path_bytes(input);
  frm_multi_file->results()->run_started(listed);
  run_controller_->start(RunController::Kind::cleaning, ent_input, [=, this]() mutable {
    vorlen::run_multi_file(inputs, output_dir, name_override, name_field,
                           [this](const vorlen::MultiFileStep& step) { return clean_step(step); });
    run_controller_->on_window(
        [this] { frm_multi_file->results()->run_ended(run_controller_->cancel_requested()); });
  });
}

// On the run's thread; false ends the run.
bool GUI::clean_step(const vorlen::MultiFileStep& step) {
  const ListPlace place{step.number, step.count};
  std::optional<CleanJob> job;
  run_controller_->on_window([&] {
    ent_input->setText(text_from_path_bytes(step.fields.input));
    ent_output->setText(text_from_path_bytes(step.fields.output));
    ent_charname->setText(QString::fromStdString(step.fields.charname));
    MultiFilePane* results = frm_multi_file->results();
    if (step.refusal) {
      results->set_result(
          step.number, QStringLiteral("Refused: ") + text_from_utf8(step.refusal->reason()), false);
      report_processing_error(*step.refusal);
    } else if (check_path_exists(ent_input)) {
      job = clean_job();
    } else {
      results->set_result(step.number, QStringLiteral("Not found"), false);
    }
  });
  if (job) {
    const vorlen::CleanResult result = clean_on_run_thread(*job, place);
    run_controller_->on_window([&] { file_cleaned(result, place); });
    if (result.end == vorlen::CleanEnd::cancelled) return false;
  }
  if (!run_controller_->cancel_requested()) return true;
  run_controller_->on_window([&] { run_controller_->set_status(cancelled_status(place, false)); });
  return false;
}

// Checks the output directory, then the input directory (the check shows the box),
// then files the logs on the run's thread. At the end the name field shows the name
// the run left in it, and one box says what was done, or that the run was refused,
// stopped, cancelled or left files unread.
void GUI::organise_logs() {
  if (!check_path_exists(ent_output_orgalogs) || !check_path_exists(ent_input_orgalogs)) return;
  const std::filesystem::path input = path_from_text(ent_input_orgalogs->text());
  const QString output = ent_output_orgalogs->text();
  const std::string name_field = ent_charname_orgalogs->text().toStdString();
  const bool update = frm_organise_logs->update_only();
  OrganisePane* report = frm_organise_logs->report();
  report->run_started();
  run_controller_->start(RunController::Kind::organising, ent_input_orgalogs, [=, this]() mutable {
    OrganiseProgressText progress(*run_controller_, *report);
    const vorlen::OrganiseResult result = vorlen::organise_logs({.input = input,
                                                                 .output = path_from_text(output),
                                                                 .name_field = name_field,
                                                                 .my_pathes = &my_pathes,
                                                                 .observer = &progress,
                                                                 .update = update});
    run_controller_->on_window([&] {
      ent_charname_orgalogs->setText(QString::fromStdString(result.name_field));
      run_controller_->report_at_end(
          [this, result, output, update] { report_organised(result, output, update); });
    });
  });
}

void GUI::report_organised(const vorlen::OrganiseResult& result, const QString& output_folder,
                           bool update) {
  frm_organise_logs->report()->run_ended(result, update);
  if (const auto box = organise_error_box(result)) {
    dialogs_.show_error(this, box->title, box->message);
  } else if (dialogs_.show_done(this, organised_title, organised_message(result, update),
                                open_output_folder_text)) {
    show_in_folder_->open_folder(QFileInfo(output_folder).absoluteFilePath());
  }
}

// The wanted path must lie below the organise tab's output folder.
std::filesystem::path GUI::make_path_safe(const std::filesystem::path& wanted) {
  return vorlen::make_path_safe(path_from_text(ent_output_orgalogs->text()), wanted, my_pathes);
}

}  // namespace vorlen::ui
