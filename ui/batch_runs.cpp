// The runs of the multi-file tab and of the organise tab.
#include <QLineEdit>

#include "batch/log_organiser.h"
#include "batch/multi_file_plan.h"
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
// cannot read or write, and the run goes on with the next path.
void GUI::process_files() {
  const std::string output_dir = path_bytes(ent_output_multi);
  const std::string name_override = ent_charname_multi->text().toStdString();
  for (const std::string& path : vorlen::split_input_list(path_bytes(ent_input_multi))) {
    const vorlen::SingleFileFields fields = vorlen::fields_for_path(
        path, output_dir, name_override, ent_charname->text().toStdString());
    ent_input->setText(text_from_path_bytes(fields.input));
    ent_output->setText(text_from_path_bytes(fields.output));
    ent_charname->setText(QString::fromStdString(fields.charname));
    process_file();
  }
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

std::filesystem::path GUI::make_path_safe(const std::filesystem::path& wanted) {
  return vorlen::make_path_safe(wanted, my_pathes);
}
