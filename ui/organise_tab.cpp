/*
 * Builds the tab for organising logs by laying its widgets into the inherited grid, with the
 * callbacks of Wiring attached to the path buttons and to the button that starts the run. The
 * report pane has to exist before the base class is constructed, so the public constructor creates
 * it and delegates to a private one that receives it. Edits of the output directory flow on to
 * that pane, which can read the current text back through a function.
 */
#include "organise_tab.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "named_widgets.h"
#include "organise_pane.h"
#include "toggle_button.h"

namespace vorlen::ui {

namespace {

constexpr int update_row = 3;     // "Only add new lines", below the name row
constexpr int organise_row = 10;  // "Organise!"; Cancel goes in the last row, below it

}  // namespace

// The lambda reads the entry when it is called, so it must not be called before the other
// constructor has assigned ent_output_orgalogs.
OrganiseTab::OrganiseTab(const Wiring& wiring)
    : OrganiseTab(wiring, new OrganisePane([this] { return ent_output_orgalogs->text(); })) {}

OrganiseTab::OrganiseTab(const Wiring& wiring, OrganisePane* report)
    : TabFrame(QStringLiteral("frm_organise_logs"), report), frm_pane_orgalogs(report) {
  ent_input_orgalogs =
      add_path_row(0, {QStringLiteral("ent_input_orgalogs"), QStringLiteral("Input directory"),
                       QStringLiteral("btn_input_orgalogs"), QStringLiteral("Input directory"),
                       wiring.choose_input});
  ent_output_orgalogs =
      add_path_row(1, {QStringLiteral("ent_output_orgalogs"), QStringLiteral("Output directory"),
                       QStringLiteral("btn_output_orgalogs"),
                       QStringLiteral("(Empty) Output directory"), wiring.choose_output});
  frm_charname_orgalogs = add_charname_frame(QStringLiteral("_orgalogs"), detected_charname_label,
                                             ent_charname_orgalogs);
  add_run_rows(wiring);
  // textChanged also fires when a chooser sets the text, where textEdited would stay silent.
  connect(ent_output_orgalogs, &QLineEdit::textChanged, report, &OrganisePane::archive_changed);
}

void OrganiseTab::add_run_rows(const Wiring& wiring) {
  btn_update_orgalogs = new ToggleButton(QStringLiteral("Only add new lines"), this);
  btn_update_orgalogs->setObjectName(QStringLiteral("btn_update_orgalogs"));
  btn_update_orgalogs->setToolTip(
      QStringLiteral("Go on from what the last run into the output directory filed, appending "
                     "only the lines added to the logs since"));
  grid()->addWidget(btn_update_orgalogs, update_row, 0, Qt::AlignLeft);
  btn_organise = make_button(this, QStringLiteral("btn_organise"), QStringLiteral("Organise!"));
  grid()->addWidget(btn_organise, organise_row, 0, 1, 2);
  // The connection keeps its own copy of the callback, so wiring need not outlive the constructor.
  connect(btn_organise, &QPushButton::clicked, this, wiring.organise);
  btn_cancel_organise =
      make_button(this, QStringLiteral("btn_cancel_organise"), QStringLiteral("Cancel"));
  grid()->addWidget(btn_cancel_organise, last_row, 0, Qt::AlignLeft);
}

bool OrganiseTab::update_only() const {
  return btn_update_orgalogs->is_on();
}

}  // namespace vorlen::ui
