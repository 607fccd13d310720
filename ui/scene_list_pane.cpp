/*
 * Lists the scenes of a log and announces the time range of the one chosen. A changed setting
 * restarts timer_, which leads to start; that takes fresh settings from source_ and hands the
 * listing to requests_, whose result show_result turns into rows. Growth of the log comes through
 * growth_timer_ and list_again instead, which forgets listed_ to force a new listing. Row n stands
 * for scene n of shown_, and choose_selected relies on that, so the two must be replaced together.
 */
#include "scene_list_pane.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "cleaning/log_time.h"
#include "core_text.h"
#include "latest_request.h"

namespace vorlen::ui {

namespace {

constexpr int list_debounce_ms = 200;
constexpr int growth_interval_ms = 1000;
constexpr int max_gap_minutes = 24 * 60;

// Compares only the settings the list depends on. One that comes to affect the listing must be
// added here, or changing it would leave the old list in place.
bool same_list(const SceneListPane::Settings& a, const SceneListPane::Settings& b) {
  return a.input == b.input && a.options.chan_toggle == b.options.chan_toggle &&
         a.options.sys_toggle == b.options.sys_toggle &&
         a.options.gap_minutes == b.options.gap_minutes &&
         a.options.charname == b.options.charname && a.options.anonymise == b.options.anonymise;
}

QString speakers_text(const vorlen::SceneSummary& scene) {
  QStringList names;
  for (const vorlen::SceneSpeaker& speaker : scene.speakers) {
    names << QStringLiteral("%1 (%2)").arg(text_from_utf8(speaker.name)).arg(speaker.lines);
  }
  return names.join(QStringLiteral(", "));
}

QTreeWidgetItem* make_row(const vorlen::SceneSummary& scene) {
  auto* item = new QTreeWidgetItem;
  // A scene without a start time leaves this column blank.
  item->setText(0, scene.start ? text_from_utf8(vorlen::format_log_time(*scene.start)) : QString());
  item->setText(1, text_from_utf8(vorlen::duration_text(scene.duration_seconds())));
  item->setText(2, QString::number(scene.lines));
  item->setText(3, speakers_text(scene));
  item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

// source is kept and called anew at each start, so the pane holds no copy of the window's settings
// that could fall behind between listings.
SceneListPane::SceneListPane(Source source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)), requests_(new LatestRequest(this)) {
  setObjectName(QStringLiteral("frm_scenes"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 0, 3, 0);
  auto* head = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("<b>Scenes</b>"), this);
  auto* gap_label = new QLabel(QStringLiteral("Gap"), this);
  ent_scene_gap = new QSpinBox(this);
  ent_scene_gap->setObjectName(QStringLiteral("ent_scene_gap"));
  ent_scene_gap->setAccessibleName(QStringLiteral("Gap"));
  ent_scene_gap->setRange(1, max_gap_minutes);
  ent_scene_gap->setValue(static_cast<int>(vorlen::default_scene_gap_minutes));
  ent_scene_gap->setSuffix(QStringLiteral(" min"));
  ent_scene_gap->setToolTip(
      QStringLiteral("A new scene begins where two lines lie more than this many minutes apart"));
  gap_label->setBuddy(ent_scene_gap);
  head->addWidget(title);
  head->addStretch(1);
  head->addWidget(gap_label);
  head->addWidget(ent_scene_gap);
  lbl_scenes_counts = new QLabel(this);
  lbl_scenes_counts->setObjectName(QStringLiteral("lbl_scenes_counts"));
  lbl_scenes_counts->setWordWrap(true);
  lst_scenes = new QTreeWidget(this);
  lst_scenes->setObjectName(QStringLiteral("lst_scenes"));
  lst_scenes->setAccessibleName(QStringLiteral("Scenes"));
  lst_scenes->setRootIsDecorated(false);
  lst_scenes->setUniformRowHeights(true);
  lst_scenes->setSelectionMode(QAbstractItemView::SingleSelection);
  lst_scenes->setHeaderLabels({QStringLiteral("Start"), QStringLiteral("Duration"),
                               QStringLiteral("Lines"), QStringLiteral("Speakers")});
  lst_scenes->setToolTip(QStringLiteral("Choose a scene to cut it out with From and To"));
  column->addLayout(head);
  column->addWidget(lbl_scenes_counts);
  column->addWidget(lst_scenes, 1);

  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  timer_->setInterval(list_debounce_ms);
  connect(timer_, &QTimer::timeout, this, &SceneListPane::start);
  growth_timer_ = new QTimer(this);
  growth_timer_->setSingleShot(true);
  growth_timer_->setInterval(growth_interval_ms);
  connect(growth_timer_, &QTimer::timeout, this, &SceneListPane::list_again);
  // Connected after the default gap was set above, so that building the pane starts no listing.
  connect(ent_scene_gap, &QSpinBox::valueChanged, this, &SceneListPane::settings_changed);
  connect(lst_scenes, &QTreeWidget::itemSelectionChanged, this, &SceneListPane::choose_selected);
}

void SceneListPane::finish_workers() {
  requests_->wait();
}

void SceneListPane::settings_changed() {
  timer_->start();  // restarted: a moment after the last change
}

void SceneListPane::log_grew() {
  // A timer already going is left alone, unlike in settings_changed. If a log growing every 100 ms
  // restarted it each time, the 1000 ms would never run out; this way the list follows about a
  // second after the first growth.
  if (!growth_timer_->isActive()) growth_timer_->start();
}

// A listing of a long log can take longer than the log takes to grow again: it is not
// made stale by the next growth, which waits for its end.
void SceneListPane::list_again() {
  if (listing_) {
    grew_while_listing_ = true;
    return;
  }
  // Without this, start would find the settings unchanged and return.
  listed_.reset();  // the same settings, a longer log
  start();
}

// Skips the work when the settings give the same list and the last result had no error; after an
// error the same settings are tried again.
void SceneListPane::start() {
  Settings settings = source_();
  // The gap belongs to this pane: it replaces whatever source_ supplied, before the comparison, so
  // a new gap counts as a different list.
  settings.options.gap_minutes = ent_scene_gap->value();
  // Choosing a scene changes From and To, which the list does not follow: the list
  // stays as it is, with its choice.
  if (listed_ && same_list(*listed_, settings) && shown_.error.isEmpty()) return;
  // Copied before the moves below, which leave settings without its input and options.
  listed_ = settings;
  listing_ = true;
  // The first function captures its own input and options but not the pane, so the listing touches
  // no widget or member; the second brings the result back to them.
  requests_->run(
      [input = std::move(settings.input),
       options = std::move(settings.options)](const LatestRequest::Stale& stale) {
        return scene_list_run::run({input, options, stale});
      },
      [this](const scene_list_run::Result& result) { show_result(result); });
}

void SceneListPane::show_result(const scene_list_run::Result& result) {
  listing_ = false;
  // Growth noted by list_again during this listing is taken up now. The flag is cleared at the
  // same time, so that it causes one more listing and not a chain of them.
  if (std::exchange(grew_while_listing_, false)) growth_timer_->start();
  shown_ = result;
  lbl_scenes_counts->setText(scene_list_run::counts_text(result));
  const QSignalBlocker quiet(lst_scenes);  // a new list chooses nothing
  lst_scenes->clear();
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(result.scenes.size()));
  for (const vorlen::SceneSummary& scene : result.scenes) rows << make_row(scene);
  lst_scenes->addTopLevelItems(rows);
  // Speakers, the last column, is left out: a tree's header stretches its last section over the
  // remaining width by default.
  for (int i = 0; i < 3; ++i) lst_scenes->resizeColumnToContents(i);
}

void SceneListPane::choose_selected() {
  const QList<QTreeWidgetItem*> selected = lst_scenes->selectedItems();
  // A selection that was cleared announces nothing, so the range announced last is not replaced by
  // an empty one.
  if (selected.isEmpty()) return;
  const int row = lst_scenes->indexOfTopLevelItem(selected.front());
  // indexOfTopLevelItem gives -1 for an item it does not find; both bounds are checked before the
  // row is used as an index into the scenes.
  if (row < 0 || static_cast<std::size_t>(row) >= shown_.scenes.size()) return;
  const auto [from, to] = scene_list_run::range_texts(shown_, static_cast<std::size_t>(row));
  emit scene_chosen(from, to);
}

}  // namespace vorlen::ui
