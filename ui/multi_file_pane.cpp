/*
 * Lists a run's files with their results and sums the run up in a label below. A run calls
 * run_started, which fills the list and zeroes the counts, then set_result as files finish, then
 * run_ended, which turns the counts into the summary. Rows are found by position alone, so the
 * numbers given to set_result must follow the order of the list passed to run_started.
 */
#include "multi_file_pane.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "run_report.h"

namespace vorlen::ui {

namespace {

enum Column { file_column, result_column };

}  // namespace

MultiFilePane::MultiFilePane(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frm_pane_multi"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 0, 3, 0);
  auto* title = new QLabel(QStringLiteral("<b>Files</b>"), this);
  lst_files_multi = new QTreeWidget(this);
  lst_files_multi->setObjectName(QStringLiteral("lst_files_multi"));
  lst_files_multi->setAccessibleName(QStringLiteral("Files and their results"));
  lst_files_multi->setRootIsDecorated(false);
  lst_files_multi->setUniformRowHeights(true);
  lst_files_multi->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Result")});
  lst_files_multi->header()->setStretchLastSection(true);
  lbl_summary_multi = new QLabel(this);
  lbl_summary_multi->setObjectName(QStringLiteral("lbl_summary_multi"));
  lbl_summary_multi->setWordWrap(true);
  lbl_summary_multi->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(title);
  column->addWidget(lst_files_multi, 1);
  column->addWidget(lbl_summary_multi);
}

void MultiFilePane::set_inputs(const QStringList& inputs) {
  lst_files_multi->clear();
  QList<QTreeWidgetItem*> rows;
  for (const QString& input : inputs) {
    auto* row = new QTreeWidgetItem;
    row->setText(file_column, input);
    row->setToolTip(file_column, input);
    rows << row;
  }
  lst_files_multi->addTopLevelItems(rows);
  lst_files_multi->resizeColumnToContents(file_column);
  // An earlier run's summary no longer describes this list; run_started shows the label again
  // after this call.
  lbl_summary_multi->hide();
}

void MultiFilePane::run_started(const QStringList& inputs) {
  set_inputs(inputs);
  cleaned_ = 0;
  failed_ = 0;
  lbl_summary_multi->setText(QStringLiteral("Cleaning..."));
  lbl_summary_multi->show();
}

void MultiFilePane::set_result(std::size_t number, const QString& result, bool cleaned) {
  // Numbers count from 1 and rows from 0, so file 3 is row 2. A number outside the list finds no
  // row and changes neither count.
  QTreeWidgetItem* row = lst_files_multi->topLevelItem(static_cast<int>(number) - 1);
  if (!row) return;
  row->setText(result_column, result);
  row->setToolTip(result_column, result);
  lst_files_multi->scrollToItem(row);
  // Counts calls, not rows: a file reported twice would be counted twice.
  ++(cleaned ? cleaned_ : failed_);
}

void MultiFilePane::run_ended(bool cancelled) {
  const int files = lst_files_multi->topLevelItemCount();
  QString text = part_of(cleaned_, static_cast<std::uint64_t>(files), QStringLiteral("file"),
                         QStringLiteral("files")) +
                 QStringLiteral(" cleaned");
  // Files a cancelled run never reached are in neither count: with 1 failed, the text ends in ", 1
  // not; the run was cancelled."
  if (failed_ > 0) text += QStringLiteral(", %1 not").arg(failed_);
  if (cancelled) text += QStringLiteral("; the run was cancelled");
  lbl_summary_multi->setText(text + QLatin1Char('.'));
  lbl_summary_multi->show();
}

}  // namespace vorlen::ui
