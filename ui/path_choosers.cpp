// The path buttons: each opens a chooser and writes the choice into its entry.
// Cancelling a chooser changes nothing.
#include <QLineEdit>

#include "batch/charname_from_file.h"
#include "dialogs.h"
#include "gui.h"
#include "path_text.h"
#include "platform/path_utf8.h"
#include "window_texts.h"

namespace vorlen::ui {

namespace {

void set_if_chosen(QLineEdit* entry, const QString& choice) {
  if (!choice.isEmpty()) entry->setText(choice);
}

}  // namespace

void GUI::get_input_filepath() {
  const QString path =
      dialogs_.open_file(this, directory_part(ent_input->text()), window_texts::file_filter);
  if (!path.isEmpty()) set_input_path(path);
}

void GUI::set_input_path(const QString& path) {
  ent_input->setText(path);
  // The name is read from the path's own text, as the multi-file run reads it.
  const std::string base_name = vorlen::platform::path_to_utf8(path_from_text(path).filename());
  if (const auto name = vorlen::charname_from_file_name(base_name)) {
    ent_charname->setText(QString::fromStdString(*name));
  }
}

void GUI::get_output_filepath() {
  set_if_chosen(ent_output, dialogs_.save_file(this, directory_part(ent_output->text()),
                                               window_texts::file_filter));
}

void GUI::get_input_filepaths() {
  const QString first = ent_input_multi->text().section(QLatin1Char(';'), 0, 0);
  const QStringList paths =
      dialogs_.open_files(this, directory_part(first), window_texts::file_filter);
  set_if_chosen(ent_input_multi, paths.join(QLatin1Char(';')));
}

void GUI::get_output_directory() {
  set_if_chosen(ent_output_multi, dialogs_.choose_directory(this, ent_output_multi->text()));
}

void GUI::get_input_dir_orgalogs() {
  set_if_chosen(ent_input_orgalogs, dialogs_.choose_directory(this, ent_input_orgalogs->text()));
}

void GUI::get_output_dir_orgalogs() {
  set_if_chosen(ent_output_orgalogs, dialogs_.choose_directory(this, ent_output_orgalogs->text()));
}

}  // namespace vorlen::ui
