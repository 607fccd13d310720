/*
 * Reads the entries, starts a search on a thread pool, fills the table from its news and shows the
 * chosen hit in the pane. A worker's notify is posted to the tab's thread, where take_news passes
 * the news to show_running or finish; job_ is set while a search goes and decides whose news
 * count. Choosing a row asks for its context at once and for its scene after a short rest, each
 * through its own LatestRequest, so that an older answer cannot replace a newer one.
 */
#include "search_tab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QThreadPool>
#include <QTimer>
#include <utility>
#include <variant>

#include "core_text.h"
#include "dialogs.h"
#include "latest_request.h"
#include "named_widgets.h"
#include "search_context.h"
#include "search_hit_delegate.h"
#include "search_hit_model.h"
#include "search_pane.h"
#include "search_scene.h"
#include "search_text.h"

namespace vorlen::ui {

namespace {

constexpr std::size_t context_lines = 8;  // shown before and after a selected hit
constexpr int scene_delay_ms = 150;       // from a hit's choice to the reading of its scene

// The sink lives on the worker's stack for one run, so its counts of shown hits and failures start
// at zero with each search.
void run_with_job_sink(SearchJob& job, const SearchRequest& request) {
  JobSink sink(job);
  run_search(job, request.paths, request.options, sink);
}

// "Scene: FROM to TO" as Open scene would cut it, or why there is none.
QString scene_text(const std::variant<SceneLimits, QString>& scene) {
  const auto* limits = std::get_if<SceneLimits>(&scene);
  if (!limits) return QStringLiteral("No scene: ") + std::get<QString>(scene);
  // An empty limit means that the scene reaches that end of the log, so it is told in words.
  const QString from = limits->from.isEmpty() ? QStringLiteral("the log's start") : limits->from;
  const QString to = limits->to.isEmpty() ? QStringLiteral("the log's end") : limits->to;
  return QStringLiteral("Scene: %1 to %2").arg(from, to);
}

}  // namespace

SearchTab::SearchTab(Dialogs& dialogs, Sources sources, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      sources_(std::move(sources)),
      runner_(&run_with_job_sink),
      pool_(std::make_unique<QThreadPool>()),
      hit_requests_(new LatestRequest(this)),
      scene_requests_(new LatestRequest(this)),
      frm_pane_search(new SearchPane(this)) {
  setObjectName(QStringLiteral("frm_search"));
  pool_->setMaxThreadCount(2);  // a search still stopping, and the newest
  // Fetched before wire and update_buttons, which both use the button.
  btn_open_scene = frm_pane_search->open_scene_button();
  scene_timer_ = new QTimer(this);
  scene_timer_->setSingleShot(true);
  scene_timer_->setInterval(scene_delay_ms);
  connect(scene_timer_, &QTimer::timeout, this, &SearchTab::show_scene);
  // The order matters: wire connects the widgets and the selection model that build creates, and
  // update_buttons asks that selection model for the current row.
  build();
  wire();
  update_buttons();
}

// The notify of a job captures this, so no worker may outlive the tab. Earlier jobs were cancelled
// when they were replaced or stopped; only the current one still needs the flag before the wait,
// which would otherwise last until its search ends by itself.
SearchTab::~SearchTab() {
  if (job_) job_->cancel();
  pool_->waitForDone();
}

// Takes effect with the next search: start_search gives each task its own copy of the runner.
void SearchTab::set_runner(Runner runner) {
  runner_ = std::move(runner);
}

void SearchTab::build() {
  auto* grid = new QGridLayout(this);
  grid->setColumnStretch(1, 1);
  auto* text_row = new QHBoxLayout;
  ent_text_search =
      add_labelled_entry(this, text_row, QStringLiteral("Text"), QStringLiteral("ent_text_search"),
                         QStringLiteral("Find the messages that hold this text, whatever the case; "
                                        "empty: every line"));
  grid->addLayout(text_row, 0, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("In"), this), 1, 0);
  ent_input_search = new QLineEdit(this);
  ent_input_search->setObjectName(QStringLiteral("ent_input_search"));
  ent_input_search->setAccessibleName(QStringLiteral("Folder to search"));
  ent_input_search->setToolTip(
      QStringLiteral("A folder of logs, an organised archive, or one log"));
  grid->addWidget(ent_input_search, 1, 1);
  auto* btn_input_search =
      make_button(this, QStringLiteral("btn_input_search"), QStringLiteral("Folder to search"));
  connect(btn_input_search, &QPushButton::clicked, this, &SearchTab::choose_folder);
  grid->addWidget(btn_input_search, 1, 2);

  auto* filter_row = new QHBoxLayout;
  const QString time_tip = QStringLiteral("YYYY/MM/DD HH:MM[:SS] or YYYY/MM/DD; empty: no limit");
  ent_speaker_search = add_labelled_entry(
      this, filter_row, QStringLiteral("Speaker"), QStringLiteral("ent_speaker_search"),
      QStringLiteral("Only lines said by these characters, separated by commas, whatever the "
                     "case; You is the log's own character; empty: anyone"));
  ent_from_search = add_labelled_entry(this, filter_row, QStringLiteral("From"),
                                       QStringLiteral("ent_from_search"),
                                       QStringLiteral("Only lines from this time on: ") + time_tip);
  ent_to_search =
      add_labelled_entry(this, filter_row, QStringLiteral("To"), QStringLiteral("ent_to_search"),
                         QStringLiteral("Only lines up to this time: ") + time_tip);
  for (QLineEdit* entry : {ent_from_search, ent_to_search}) make_room_for(entry, time_sample);
  grid->addLayout(filter_row, 2, 0, 1, 3);
  auto* channels_note = new QLabel(
      QStringLiteral("The channels and system message categories selected for cleaning are "
                     "searched."),
      this);
  channels_note->setWordWrap(true);
  grid->addWidget(channels_note, 3, 0, 1, 3);

  btn_search = make_button(this, QStringLiteral("btn_search"), QStringLiteral("Search"));
  grid->addWidget(btn_search, 4, 0, 1, 3);
  auto* result_row = new QHBoxLayout;
  btn_cancel_search =
      make_button(this, QStringLiteral("btn_cancel_search"), QStringLiteral("Cancel"));
  btn_cancel_search->setToolTip(QStringLiteral("Stop the search (Escape)"));
  btn_cancel_search->hide();
  lbl_count_search = new QLabel(this);
  lbl_count_search->setObjectName(QStringLiteral("lbl_count_search"));
  lbl_count_search->setWordWrap(true);
  result_row->addWidget(btn_cancel_search);
  result_row->addWidget(lbl_count_search, 1);
  grid->addLayout(result_row, 5, 0, 1, 3);

  hits_ = new SearchHitModel(this);
  tbl_hits_search = new QTableView(this);
  tbl_hits_search->setObjectName(QStringLiteral("tbl_hits_search"));
  tbl_hits_search->setAccessibleName(QStringLiteral("Hits"));
  sorted_hits_ = new QSortFilterProxyModel(this);
  sorted_hits_->setSourceModel(hits_);
  tbl_hits_search->setModel(sorted_hits_);
  tbl_hits_search->setSortingEnabled(true);
  // Enabling sorting already sorts by the header's current section, so the time order is set after
  // it. The proxy then puts hits that are appended later into their sorted place.
  tbl_hits_search->sortByColumn(SearchHitModel::time_column, Qt::AscendingOrder);
  tbl_hits_search->setItemDelegateForColumn(SearchHitModel::message_column,
                                            new SearchHitDelegate(tbl_hits_search));
  tbl_hits_search->setSelectionBehavior(QAbstractItemView::SelectRows);
  tbl_hits_search->setSelectionMode(QAbstractItemView::SingleSelection);
  tbl_hits_search->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tbl_hits_search->setWordWrap(false);
  QHeaderView* rows = tbl_hits_search->verticalHeader();
  rows->hide();
  rows->setSectionResizeMode(QHeaderView::Fixed);  // no row measured: many rows stay cheap
  rows->setDefaultSectionSize(fontMetrics().height() + 6);
  QHeaderView* header = tbl_hits_search->horizontalHeader();
  // A single section can be set up only once it exists, which needs the model to be on the table
  // already.
  header->setSectionResizeMode(SearchHitModel::message_column, QHeaderView::Stretch);
  header->resizeSection(SearchHitModel::time_column, fontMetrics().horizontalAdvance(time_sample) +
                                                         2 * fontMetrics().averageCharWidth());
  grid->addWidget(tbl_hits_search, 6, 0, 1, 3);
  grid->setRowStretch(6, 1);
}

void SearchTab::wire() {
  connect(btn_search, &QPushButton::clicked, this, &SearchTab::start_search);
  for (QLineEdit* entry :
       {ent_text_search, ent_input_search, ent_speaker_search, ent_from_search, ent_to_search}) {
    // Enter goes through the button rather than straight to start_search, so it does nothing while
    // the button is disabled.
    connect(entry, &QLineEdit::returnPressed, btn_search, &QAbstractButton::click);
  }
  connect(btn_cancel_search, &QPushButton::clicked, this, &SearchTab::cancel_search);
  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr,
                          Qt::WidgetWithChildrenShortcut);
  // Enabled only while a search goes, so that Escape keeps its usual meaning in the window the
  // rest of the time.
  escape_->setEnabled(false);
  connect(escape_, &QShortcut::activated, this, &SearchTab::cancel_search);
  connect(tbl_hits_search->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            update_buttons();
            // The table's row is a sorted one, while show_hit indexes the unsorted model: the top
            // row may well be hit 57 there.
            if (current.isValid()) show_hit(sorted_hits_->mapToSource(current).row());
          });
  connect(btn_open_scene, &QPushButton::clicked, this, &SearchTab::find_scene);
}

void SearchTab::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Asked at each showing while the entry is empty, so a suggestion that comes up later is still
  // picked up and a typed folder is never replaced.
  if (ent_input_search->text().isEmpty() && sources_.suggested_folder) {
    ent_input_search->setText(sources_.suggested_folder());
  }
}

void SearchTab::choose_folder() {
  const QString folder = dialogs_.choose_directory(this, ent_input_search->text());
  // An empty answer means that no folder was chosen; the entry keeps its text.
  if (!folder.isEmpty()) ent_input_search->setText(folder);
}

QWidget* SearchTab::pane() const {
  return frm_pane_search;
}

void SearchTab::update_buttons() {
  btn_open_scene->setEnabled(selected_hit() != nullptr);
}

std::uint64_t SearchTab::shown_count() const {
  return static_cast<std::uint64_t>(hits_->rowCount());
}

// Null when no row is current. The pointer leads into the model's own storage, so callers copy the
// hit before handing it to work that outlasts the call, as a new search clears the model.
const SearchHit* SearchTab::selected_hit() const {
  const QModelIndex current =
      sorted_hits_->mapToSource(tbl_hits_search->selectionModel()->currentIndex());
  return current.isValid() ? &hits_->hit(current.row()) : nullptr;
}

void SearchTab::start_search() {
  auto request = read_search_request(
      {ent_text_search->text(), ent_input_search->text(), ent_speaker_search->text(),
       ent_from_search->text(), ent_to_search->text()},
      sources_.selection());
  // A refusal returns before anything is touched: a search still going goes on, and its hits stay
  // in the table.
  if (const auto* refusal = std::get_if<SearchRefusal>(&request)) {
    dialogs_.show_error(this, refusal->title, refusal->message);
    return;
  }
  if (job_) job_->cancel();  // its news are dropped from here on
  hits_->clear();
  frm_pane_search->clear();
  failures_.clear();
  clock_.start();
  // The notify runs on the worker's thread, so it only queues a call to the tab's own. The job's
  // address travels along just to be compared in take_news and is not dereferenced there, because
  // the job may be gone by then. Capturing the shared pointer instead would make the job own
  // itself through its notify.
  job_ = std::make_shared<SearchJob>([this](const SearchJob& job) {
    QMetaObject::invokeMethod(
        this, [this, news_of = &job] { take_news(news_of); }, Qt::QueuedConnection);
  });
  btn_search->setText(QStringLiteral("Searching..."));
  lbl_count_search->setText(QStringLiteral("No hits yet"));
  btn_cancel_search->show();
  escape_->setEnabled(true);
  // The task shares ownership of the job and holds its own request and runner, so it can run on to
  // its end after job_ has been reset or replaced. The variant is known to hold a request here,
  // since a refusal has returned above.
  pool_->start([job = job_, request = std::get<SearchRequest>(std::move(request)),
                runner = runner_] { runner(*job, request); });
}

void SearchTab::cancel_search() {
  // Nothing to stop, for instance when the search has ended just before the press.
  if (!job_) return;
  job_->cancel();
  // What the search found up to here stays in the table, its summary in the label.
  finish(job_->take());
}

// Only the news of the search going are shown: a stopped one may still be telling.
void SearchTab::take_news(const SearchJob* job) {
  if (!job_ || job != job_.get()) return;
  SearchNews news = job_->take();
  if (news.finished) {
    // The last news can carry hits and failures too; finish passes them through show_running
    // before it closes the search.
    finish(std::move(news));
  } else {
    show_running(std::move(news));
  }
}

void SearchTab::show_running(SearchNews news) {
  // Appended before the label is written, because shown_count is read from the model. With 25,000
  // hits found and the table at its limit of 20,000, the label is given both numbers.
  hits_->append(std::move(news.hits));
  failures_.insert(failures_.end(), news.failures.begin(), news.failures.end());
  btn_search->setText(searching_text(news.progress));
  lbl_count_search->setText(hits_text(news.found, shown_count()));
}

// Ends a search for both callers: take_news once the worker is done, and cancel_search with
// whatever has been found so far.
void SearchTab::finish(SearchNews news) {
  // What is needed below is copied first, as the news are moved into show_running and their
  // contents cannot be relied on afterwards.
  const std::uint64_t found = news.found;
  const vorlen::SearchProgress progress = news.progress;
  const QString error = news.error;
  const vorlen::SearchSummary summary = news.summary;
  const bool finished = news.finished;
  show_running(std::move(news));
  // Reset before any error box opens, so that is_searching is false and news still queued find no
  // job, even if they are handled while the box is up.
  job_.reset();
  btn_search->setText(QStringLiteral("Search"));
  btn_cancel_search->hide();
  escape_->setEnabled(false);
  if (finished) {
    // Replaces the running count that show_running has just written; the same holds for the
    // stopped text.
    lbl_count_search->setText(summary_text(summary, shown_count(), clock_.elapsed()));
  } else {
    lbl_count_search->setText(stopped_text(found, shown_count(), progress));
  }
  if (!error.isEmpty()) {
    dialogs_.show_error(this, QStringLiteral("Error while searching"),
                        QStringLiteral("The search stopped.\n\nReason: ") + error);
  }
  if (!failures_.empty()) {
    // The job is told only of the first failures, so a finished search takes the total from its
    // summary. A stopped one has no summary, and the number gathered has to do.
    const ErrorBox box =
        search_failures_box(failures_, finished ? summary.failed : failures_.size());
    dialogs_.show_error(this, box.title, box.message);
  }
}

void SearchTab::show_hit(int row) {
  // A copy, because the model may be cleared by a new search while the context is still being
  // read.
  const SearchHit hit = hits_->hit(row);
  const QString heading =
      QStringLiteral("%1, line %2").arg(hit.file->shown, grouped_number(hit.line));
  hit_requests_->run(
      [hit, heading](const LatestRequest::Stale&) {
        try {
          return std::pair{heading, hit_context_html(read_hit_context(
                                        hit.file->path, hit.byte_offset, context_lines))};
        } catch (const vorlen::FileError& error) {
          // A log that cannot be read travels the same way as a good result: the reason joins the
          // heading and the empty HTML clears the context of the hit before.
          return std::pair{
              heading + QStringLiteral(": cannot be read: ") + text_from_utf8(error.reason()),
              QString()};
        }
      },
      [this](const std::pair<QString, QString>& shown) {
        frm_pane_search->show_context(shown.first, shown.second, hit_anchor);
      });
  // Starting a running timer begins its wait anew: rows chosen at 0, 100 and 200 ms lead to a
  // single reading, at 350 ms, of the third one's scene.
  scene_timer_->start();  // the scene of the hit chosen last, once the choice rests
}

// The scene is read from the log's start up to its end: a player going down the hits
// with the arrow keys waits for the scene of the hit where they stop, not of each.
void SearchTab::show_scene() {
  // The selection is asked again when the timer fires, as the hit that started it may be gone by
  // then.
  const SearchHit* selected = selected_hit();
  if (!selected) return;
  // The hit and the channel selection are captured by value, so the reading depends on neither the
  // model nor later changes to the selection.
  scene_requests_->run([hit = *selected, selection = sources_.selection()](
                           const LatestRequest::Stale&) { return scene_around(hit, selection); },
                       [this](const std::variant<SceneLimits, QString>& scene) {
                         frm_pane_search->show_scene(scene_text(scene));
                       });
}

// Reads the scene afresh instead of reusing the text in the pane, so it follows the channels
// selected at the moment of the press and works before the pane has shown a scene. Limits go out
// with the open_scene signal, and a reason for having none goes to an error box.
void SearchTab::find_scene() {
  const SearchHit* selected = selected_hit();
  if (!selected) return;
  const SearchHit hit = *selected;
  scene_requests_->run(
      [hit, selection = sources_.selection()](const LatestRequest::Stale&) {
        return scene_around(hit, selection);
      },
      [this, log = hit.file->shown](const std::variant<SceneLimits, QString>& scene) {
        if (const auto* limits = std::get_if<SceneLimits>(&scene)) {
          emit open_scene(log, limits->from, limits->to);
        } else {
          dialogs_.show_error(this, QStringLiteral("No scene"), std::get<QString>(scene));
        }
      });
}

}  // namespace vorlen::ui
