/*
 * Builds the tab's entries, name frame and "Merge" button, and keeps the pane's list in step with
 * the input entry. A change of that entry's text runs list_inputs, which splits it into paths and
 * hands them to the pane. Choosing paths and merging are left to the functions in Wiring.
 */
#include "multi_file_tab.h"

#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "batch/multi_file_plan.h"
#include "multi_file_pane.h"
#include "named_widgets.h"
#include "path_text.h"

namespace vorlen::ui {

MultiFileTab::MultiFileTab(const Wiring& wiring) : MultiFileTab(wiring, new MultiFilePane) {}

MultiFileTab::MultiFileTab(const Wiring& wiring, MultiFilePane* results)
    : TabFrame(QStringLiteral("frm_multi_file"), results), frm_pane_multi(results) {
  ent_input_multi = add_path_row(
      0, {QStringLiteral("ent_input_multi"), QStringLiteral("Input files"),
          QStringLiteral("btn_input_multi"), QStringLiteral("Input files"), wiring.choose_inputs});
  ent_output_multi =
      add_path_row(1, {QStringLiteral("ent_output_multi"), QStringLiteral("Output directory"),
                       QStringLiteral("btn_output_multi"), QStringLiteral("Output directory"),
                       wiring.choose_output});
  frm_charname_multi =
      add_charname_frame(QStringLiteral("_multi"), detected_charname_label, ent_charname_multi);
  // textChanged also fires when the program sets the text, so paths that were not typed are listed
  // too.
  connect(ent_input_multi, &QLineEdit::textChanged, this, &MultiFileTab::list_inputs);
  btn_merge = make_button(this, QStringLiteral("btn_merge"), QStringLiteral("Merge"));
  btn_merge->setToolTip(
      QStringLiteral("Merge the input files into one log, each line once, in time order"));
  // Without this the button would appear along with the tab.
  btn_merge->hide();
  connect(btn_merge, &QPushButton::clicked, this, wiring.merge);
}

// The paths as the run splits them.
void MultiFileTab::list_inputs() {
  QStringList inputs;
  if (!ent_input_multi->text().isEmpty()) {
    for (const std::string& path :
         vorlen::split_input_list(path_bytes_from_text(ent_input_multi->text()))) {
      inputs << text_from_path_bytes(path);
    }
  }
  // set_inputs makes new rows and hides the summary, so an edit of the entry also removes the last
  // run's results.
  frm_pane_multi->set_inputs(inputs);
}

}  // namespace vorlen::ui
