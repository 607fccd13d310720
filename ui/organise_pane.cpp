/*
 * Shows a run's report with the logs it refused and, below, the characters of the archive in the
 * output folder. A run goes from run_started through reading and progressed to run_ended, which
 * writes the final report, fills the refused list and lists the archive again. Outside a run,
 * archive_changed starts a timer that leads to the same list_archive. That method passes the
 * folder to LatestRequest, with read_archive as the work and show_archive as the step that fills
 * the widgets.
 */
#include "organise_pane.h"

#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <string>
#include <variant>
#include <vector>

#include "core_text.h"
#include "latest_request.h"
#include "organise/archive_summary.h"
#include "organise/log_organiser.h"
#include "organise_report.h"
#include "path_text.h"
#include "platform/file_error.h"

namespace vorlen::ui {

namespace {

// The wait starts anew with each archive_changed: calls at 0, 100 and 200 ms lead to one listing,
// at about 500 ms.
constexpr int archive_debounce_ms = 300;

// Uniform row heights let Qt measure one row for all of them, which keeps long lists quick but
// needs rows of equal height.
QTreeWidget* make_list(QWidget* parent, const QString& name, const QString& accessible,
                       const QStringList& headers) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setAccessibleName(accessible);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setHeaderLabels(headers);
  list->header()->setStretchLastSection(true);
  return list;
}

// Padded with zeros so that dates line up: year 2024, month 3, day 7 gives "2024/03/07".
QString day_text(const vorlen::ArchiveDay& day) {
  return QStringLiteral("%1/%2/%3")
      .arg(day.year, 4, 10, QLatin1Char('0'))
      .arg(day.month, 2, 10, QLatin1Char('0'))
      .arg(day.day, 2, 10, QLatin1Char('0'));
}

using ArchiveListing = std::variant<std::vector<vorlen::ArchiveCharacter>, QString>;

// Runs on the worker thread, so it must not touch a widget. A FileError becomes the text
// alternative of the listing, which show_archive puts in the heading.
ArchiveListing read_archive(const QString& folder) {
  try {
    return vorlen::summarise_archive(path_from_text(folder));
  } catch (const vorlen::FileError& error) {
    return QStringLiteral("The output folder cannot be read: ") + text_from_utf8(error.reason());
  }
}

// The list is cleared before the listing is looked at, so a problem stands above an empty list and
// not above the characters of another folder.
void show_archive(const ArchiveListing& listing, QTreeWidget* list, QLabel* heading) {
  list->clear();
  if (const auto* problem = std::get_if<QString>(&listing)) {
    heading->setText(*problem);
    return;
  }
  const auto& characters = std::get<0>(listing);
  heading->setText(characters.size() == 1
                       ? QStringLiteral("1 character")
                       : QStringLiteral("%1 characters").arg(grouped_number(characters.size())));
  for (const vorlen::ArchiveCharacter& character : characters) {
    auto* row =
        new QTreeWidgetItem(list, {text_from_utf8(character.name), grouped_number(character.days),
                                   day_text(character.first), day_text(character.last)});
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  }
  // The fourth column is left out, as the header stretches it over the remaining width.
  for (int i = 0; i < 3; ++i) list->resizeColumnToContents(i);
}

}  // namespace

// The closing archive_changed only starts the timer, so output is first called from the event
// loop, after the constructor has returned.
OrganisePane::OrganisePane(Folder output, QWidget* parent)
    : QWidget(parent), output_(std::move(output)), requests_(new LatestRequest(this)) {
  setObjectName(QStringLiteral("frm_pane_orgalogs"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 0, 3, 0);
  column->addWidget(new QLabel(QStringLiteral("<b>Run</b>"), this));
  lbl_report_orgalogs = new QLabel(QStringLiteral("No run yet."), this);
  lbl_report_orgalogs->setObjectName(QStringLiteral("lbl_report_orgalogs"));
  lbl_report_orgalogs->setWordWrap(true);
  lbl_report_orgalogs->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(lbl_report_orgalogs);
  lst_refused_orgalogs =
      make_list(this, QStringLiteral("lst_refused_orgalogs"), QStringLiteral("Logs refused"),
                {QStringLiteral("Log refused"), QStringLiteral("Why")});
  // Stays hidden until add_refused has a row for it, so a run that refuses nothing shows no empty
  // list.
  lst_refused_orgalogs->hide();
  column->addWidget(lst_refused_orgalogs, 1);
  column->addWidget(new QLabel(QStringLiteral("<b>Archive</b>"), this));
  lbl_archive_orgalogs = new QLabel(this);
  lbl_archive_orgalogs->setObjectName(QStringLiteral("lbl_archive_orgalogs"));
  lbl_archive_orgalogs->setWordWrap(true);
  column->addWidget(lbl_archive_orgalogs);
  lst_archive_orgalogs = make_list(this, QStringLiteral("lst_archive_orgalogs"),
                                   QStringLiteral("Characters of the archive"),
                                   {QStringLiteral("Character"), QStringLiteral("Days"),
                                    QStringLiteral("First day"), QStringLiteral("Last day")});
  column->addWidget(lst_archive_orgalogs, 2);
  archive_timer_ = new QTimer(this);
  archive_timer_->setSingleShot(true);
  archive_timer_->setInterval(archive_debounce_ms);
  connect(archive_timer_, &QTimer::timeout, this, &OrganisePane::list_archive);
  archive_changed();
}

void OrganisePane::run_started() {
  // Otherwise the first progress text of this run could name the last file of the run before.
  reading_.clear();
  lst_refused_orgalogs->clear();
  lst_refused_orgalogs->hide();
  lbl_report_orgalogs->setText(QStringLiteral("Organising..."));
}

void OrganisePane::reading(const QString& file) {
  // Only kept here: the name appears with the next progressed text, on a line below it.
  reading_ = file;
}

void OrganisePane::progressed(const QString& text) {
  lbl_report_orgalogs->setText(reading_.isEmpty() ? text
                                                  : text + QStringLiteral("\nReading ") + reading_);
}

void OrganisePane::add_refused(const QString& file, const QString& reason) {
  auto* row = new QTreeWidgetItem(lst_refused_orgalogs, {file, reason});
  row->setToolTip(0, file);
  row->setToolTip(1, reason);
  lst_refused_orgalogs->show();
}

void OrganisePane::run_ended(const vorlen::OrganiseResult& result, bool update) {
  // What was filed, then, when the run did not file everything, the title of its box.
  QStringList report;
  // A refused run has filed nothing to report, so the title of its box stands alone.
  if (!result.refused) report << organised_message(result, update);
  if (const auto box = organise_error_box(result)) report << box->title;
  lbl_report_orgalogs->setText(report.join(QLatin1Char('\n')));
  // The refusal, the stop, the skipped files and those read in part all carry a FileError, so one
  // helper turns them into rows of the same list.
  const auto refused = [this](const vorlen::FileError& error) {
    add_refused(text_from_path_bytes(error.path()), text_from_utf8(error.reason()));
  };
  if (result.refused) refused(*result.refused);
  if (result.stopped) refused(*result.stopped);
  for (const vorlen::FileError& error : result.skipped) refused(error);
  for (const vorlen::PartlyOrganised& part : result.partly) refused(part.error);
  // A mismatch carries no FileError, so its reason is put together here from the two names.
  for (const vorlen::NameMismatch& mismatch : result.name_mismatches) {
    add_refused(text_from_path_bytes(mismatch.file),
                QStringLiteral("filed under \"%1\" before, not under \"%2\"")
                    .arg(text_from_utf8(mismatch.recorded), text_from_utf8(mismatch.given)));
  }
  lst_refused_orgalogs->resizeColumnToContents(0);
  // Called directly, without the timer's wait, as the run may have added to the archive.
  list_archive();
}

void OrganisePane::archive_changed() {
  archive_timer_->start();
}

void OrganisePane::list_archive() {
  // A wait still running from archive_changed would only list the folder a second time.
  archive_timer_->stop();
  const QString folder = output_();
  if (folder.isEmpty()) {
    // Dropped before the list is cleared, as an answer for an earlier folder would fill it again.
    requests_->drop();
    lst_archive_orgalogs->clear();
    lbl_archive_orgalogs->setText(
        QStringLiteral("Choose the output directory to see its archive."));
    return;
  }
  // The folder is copied into the work because output_ is to be called on the window's thread, not
  // on the worker.
  requests_->run([folder](const LatestRequest::Stale&) { return read_archive(folder); },
                 [this](const ArchiveListing& listing) {
                   show_archive(listing, lst_archive_orgalogs, lbl_archive_orgalogs);
                 });
}

}  // namespace vorlen::ui
