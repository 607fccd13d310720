/*
 * Builds the row of From, To and Containing entries and turns their texts into scene options.
 * Edits in an entry go out as the changed signal, after which a listener can read scene for the
 * filter and problem for a message. Both parse the entries anew through limit_of, so no parsed
 * value is stored that could fall behind the text.
 */
#include "scene_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <optional>

#include "cleaning/log_time.h"
#include "named_widgets.h"

namespace vorlen::ui {

namespace {

QLineEdit* add_entry(QFrame* frame, QHBoxLayout* row, const QString& label, const QString& name,
                     const QString& tip) {
  auto* text = new QLabel(label, frame);
  auto* entry = new QLineEdit(frame);
  entry->setObjectName(name);
  entry->setToolTip(tip);
  entry->setAccessibleName(label);
  text->setBuddy(entry);
  row->addWidget(text);
  row->addWidget(entry, 1);
  return entry;
}

// Gives no value both for an empty entry and for a text that does not parse. scene treats the two
// alike, as no limit; problem tells them apart by looking at the trimmed text again.
std::optional<vorlen::LogTime> limit_of(const QLineEdit* entry, vorlen::RangeEnd end) {
  const QString text = entry->text().trimmed();
  if (text.isEmpty()) return std::nullopt;
  return vorlen::parse_time_limit(text.toStdString(), end);
}

}  // namespace

SceneRow::SceneRow(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("frm_scene"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 5, 0, 0);
  auto* row = new QHBoxLayout;
  column->addLayout(row);
  lbl_live_scene = new QLabel(
      QStringLiteral("Live follows the end of the log: the preview lets From and To go."), this);
  lbl_live_scene->setObjectName(QStringLiteral("lbl_live_scene"));
  lbl_live_scene->setWordWrap(true);
  // Hidden until set_live_following(true), so the row starts without the notice.
  lbl_live_scene->hide();
  column->addWidget(lbl_live_scene);
  const QString time_tip = QStringLiteral("YYYY/MM/DD HH:MM[:SS] or YYYY/MM/DD; empty: no limit");
  ent_from = add_entry(this, row, QStringLiteral("From"), QStringLiteral("ent_from"),
                       QStringLiteral("Keep lines from this time on: ") + time_tip);
  ent_to = add_entry(this, row, QStringLiteral("To"), QStringLiteral("ent_to"),
                     QStringLiteral("Keep lines up to this time: ") + time_tip);
  ent_contains = add_entry(
      this, row, QStringLiteral("Containing"), QStringLiteral("ent_contains"),
      QStringLiteral("Keep lines whose message holds one of these texts, separated by commas, "
                     "whatever the case; empty: every line"));
  for (QLineEdit* entry : {ent_from, ent_to}) make_room_for(entry, time_sample);
  for (QLineEdit* entry : {ent_from, ent_to, ent_contains}) {
    connect(entry, &QLineEdit::textChanged, this, &SceneRow::changed);
  }
}

void SceneRow::set_range(const QString& from, const QString& to) {
  for (auto [entry, text] : {std::pair{ent_from, &from}, std::pair{ent_to, &to}}) {
    // Without the blocker each setText could send its own changed, the first while From is new and
    // To still old. Listeners would then act on a mixed range.
    const QSignalBlocker quiet(entry);
    entry->setText(*text);
  }
  // Sent once both texts are in place, even when neither differs from before.
  emit changed();
}

void SceneRow::set_live_following(bool following) {
  lbl_live_scene->setVisible(following);
}

vorlen::SceneOptions SceneRow::scene() const {
  vorlen::SceneOptions scene;
  scene.from = limit_of(ent_from, vorlen::RangeEnd::from);
  scene.to = limit_of(ent_to, vorlen::RangeEnd::to);
  // Commas separate the texts and blanks around them are dropped: "gold, ,red apple" gives "gold"
  // and "red apple". The blank middle part passes SkipEmptyParts, so it is tested again after
  // trimming; spaces inside a text stay.
  for (const QString& word : ent_contains->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString trimmed = word.trimmed();
    if (!trimmed.isEmpty()) scene.contains.push_back(trimmed.toStdString());
  }
  return scene;
}

QString SceneRow::problem() const {
  const QString format = QStringLiteral(": not a time; write YYYY/MM/DD HH:MM[:SS] or YYYY/MM/DD");
  const auto from = limit_of(ent_from, vorlen::RangeEnd::from);
  const auto to = limit_of(ent_to, vorlen::RangeEnd::to);
  // An entry with text but no parsed limit is reported before the order is compared, and From
  // before To, so one problem is told at a time.
  if (!from && !ent_from->text().trimmed().isEmpty()) {
    return QStringLiteral("From ") + ent_from->text() + format;
  }
  if (!to && !ent_to->text().trimmed().isEmpty()) {
    return QStringLiteral("To ") + ent_to->text() + format;
  }
  // Equal limits are accepted; only a From later than To is refused. With either limit absent
  // there is nothing to compare.
  if (from && to && *from > *to) {
    return QStringLiteral("From ") + ent_from->text() + QStringLiteral(" is after To ") +
           ent_to->text() + QStringLiteral(": the range holds no line");
  }
  return {};
}

}  // namespace vorlen::ui
