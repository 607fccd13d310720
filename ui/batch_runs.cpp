// The runs of the multi-file tab and of the organise tab.
#include <QLineEdit>

#include "batch/log_organiser.h"
#include "batch/multi_file_run.h"
#include "dialogs.h"
#include "gui.h"
#include "organise_report.h"
#include "path_text.h"

namespace {

// The core's text of a path typed into an entry.
std::string path_bytes(const QLineEdit* entry) {
  return path_bytes_from_text(entry->text());
}

}  // namespace

// For each path of the list: fill the single-file tab's three entries, then run the
// single-file run on them. It shows its own box for a missing path or a file it
// cannot read or write, and the run goes on with the next path. A file whose output
// is one of the list's inputs gets a box instead of a run.
void GUI::process_files() {
  std::vector<std::string> inputs = vorlen::split_input_list(path_bytes(ent_input_multi));
  std::string name_field = ent_charname->text().toStdString();
  vorlen::run_multi_file(inputs, path_bytes(ent_output_multi),
                         ent_charname_multi->text().toStdString(), name_field,
                         [this](const vorlen::MultiFileStep& step) {
                           ent_input->setText(text_from_path_bytes(step.fields.input));
                           ent_output->setText(text_from_path_bytes(step.fields.output));
                           ent_charname->setText(QString::fromStdString(step.fields.charname));
                           if (step.refusal) {
                             report_processing_error(*step.refusal);
                           } else {
                             process_file();
                           }
                           return true;
                         });
}

// Checks the output directory, then the input directory (the check shows the box),
// files the logs, shows the detected name in the name field and, when the run was
// refused, stopped or left files unread, one box that says so.
void GUI::organise_logs() {
  if (!check_path_exists(ent_output_orgalogs) || !check_path_exists(ent_input_orgalogs)) return;
  std::string name_field = ent_charname_orgalogs->text().toStdString();
  const vorlen::OrganiseResult result =
      vorlen::organise_logs(path_from_text(ent_input_orgalogs->text()),
                            path_from_text(ent_output_orgalogs->text()), name_field, my_pathes);
  ent_charname_orgalogs->setText(QString::fromStdString(name_field));
  if (const auto box = organise_error_box(result)) {
    dialogs.show_error(this, box->title, box->message);
  }
}

// The wanted path must lie below the organise tab's output folder.
std::filesystem::path GUI::make_path_safe(const std::filesystem::path& wanted) {
  return vorlen::make_path_safe(path_from_text(ent_output_orgalogs->text()), wanted, my_pathes);
}
