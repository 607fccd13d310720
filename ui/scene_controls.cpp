// Beside the specified settings: the output format below the left end of "Process!",
// and the scene (a time range and words) in a row below the channel selection.
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "cleaning/log_time.h"
#include "cleaning/output_format.h"
#include "gui.h"

namespace vorlen::ui {

namespace {

constexpr int scene_row = 14;          // below the system categories
constexpr int format_choice_row = 21;  // below "Process!", left; "Show in folder" is right

// The frame owns both widgets as their parent, so the entry returned is not the caller's to
// delete.
QLineEdit* add_entry(QFrame* frame, QHBoxLayout* row, const QString& label, const QString& name,
                     const QString& tip) {
  auto* text = new QLabel(label, frame);
  auto* entry = new QLineEdit(frame);
  entry->setObjectName(name);
  entry->setToolTip(tip);
  entry->setAccessibleName(label);
  text->setBuddy(entry);
  row->addWidget(text);
  // Stretch 1 shares the spare width among the entries, while the labels keep their natural width.
  row->addWidget(entry, 1);
  return entry;
}

// An empty result means either a blank entry or a text that is no time; scene_problem tells the
// two apart by looking at the text again.
std::optional<vorlen::LogTime> limit_of(const QLineEdit* entry, vorlen::RangeEnd end) {
  const QString text = entry->text().trimmed();
  if (text.isEmpty()) return std::nullopt;
  return vorlen::parse_time_limit(text.toStdString(), end);
}

}  // namespace

// Needs frm_process_settings to exist, and must run before apply_scene_and_format or
// scene_problem, which read the entries made here.
void GUI::build_scene_row(QGridLayout* panel_grid) {
  auto* frame = new QFrame(frm_process_settings);
  frame->setObjectName(QStringLiteral("frm_scene"));
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(0, 5, 0, 0);
  const QString time_tip = QStringLiteral("YYYY/MM/DD HH:MM[:SS] or YYYY/MM/DD; empty: no limit");
  ent_from = add_entry(frame, row, QStringLiteral("From"), QStringLiteral("ent_from"),
                       QStringLiteral("Keep lines from this time on: ") + time_tip);
  ent_to = add_entry(frame, row, QStringLiteral("To"), QStringLiteral("ent_to"),
                     QStringLiteral("Keep lines up to this time: ") + time_tip);
  ent_contains = add_entry(
      frame, row, QStringLiteral("Containing"), QStringLiteral("ent_contains"),
      QStringLiteral("Keep lines whose message holds one of these texts, separated by commas, "
                     "whatever the case; empty: every line"));
  panel_grid->addWidget(frame, scene_row, 0, 1, 2);
  for (QLineEdit* entry : {ent_from, ent_to, ent_contains}) {
    // textChanged, unlike textEdited, is also sent when code sets the text, so limits filled in by
    // the program count as a change too.
    connect(entry, &QLineEdit::textChanged, this, &GUI::settings_changed);
  }
}

void GUI::build_format_choice(QGridLayout* panel_grid) {
  auto* frame = new QFrame(frm_process_settings);
  frame->setObjectName(QStringLiteral("frm_format"));
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(QStringLiteral("Format"), frame);
  cmb_format = new QComboBox(frame);
  cmb_format->setObjectName(QStringLiteral("cmb_format"));
  cmb_format->setAccessibleName(QStringLiteral("Format"));
  cmb_format->setToolTip(
      QStringLiteral("How the kept lines are written; the output file keeps the name chosen"));
  // Each item carries its format as item data, which apply_scene_and_format reads back, so the
  // order and wording of the items can change without touching that code.
  cmb_format->addItem(QStringLiteral("Text"), static_cast<int>(vorlen::OutputFormat::text));
  cmb_format->addItem(QStringLiteral("BBCode"), static_cast<int>(vorlen::OutputFormat::bbcode));
  cmb_format->addItem(QStringLiteral("HTML"), static_cast<int>(vorlen::OutputFormat::html));
  cmb_format->addItem(QStringLiteral("Markdown"), static_cast<int>(vorlen::OutputFormat::markdown));
  label->setBuddy(cmb_format);
  row->addWidget(label);
  row->addWidget(cmb_format);
  panel_grid->addWidget(frame, format_choice_row, 0, Qt::AlignLeft);
  // Connected after the items are added: the first one moves the index from -1 to 0, which would
  // otherwise call settings_changed during the building.
  connect(cmb_format, &QComboBox::currentIndexChanged, this, &GUI::settings_changed);
}

// Fills in the output and scene parts of options. A time that cannot be read becomes no limit
// here, without a message, so scene_problem is the place to learn of it.
void GUI::apply_scene_and_format(vorlen::CleaningOptions& options) const {
  options.output.format = static_cast<vorlen::OutputFormat>(cmb_format->currentData().toInt());
  // Copied from keep_color, which therefore has to be set in options before this call.
  options.output.colors = options.keep_color;
  options.scene.from = limit_of(ent_from, vorlen::RangeEnd::from);
  options.scene.to = limit_of(ent_to, vorlen::RangeEnd::to);
  // Emptied first, since the loop only appends and options may already hold words.
  options.scene.contains.clear();
  for (const QString& word : ent_contains->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    // SkipEmptyParts drops only parts with no character at all. "door, , key" splits into "door",
    // " " and " key"; the trim empties the middle one, which is skipped, and leaves "door" and
    // "key".
    const QString trimmed = word.trimmed();
    if (!trimmed.isEmpty()) options.scene.contains.push_back(trimmed.toStdString());
  }
}

// Returns the first problem found, From before To before their order, or an empty string when the
// settings can be used.
QString GUI::scene_problem() const {
  const QString format = QStringLiteral(": not a time; write YYYY/MM/DD HH:MM[:SS] or YYYY/MM/DD");
  const auto from = limit_of(ent_from, vorlen::RangeEnd::from);
  const auto to = limit_of(ent_to, vorlen::RangeEnd::to);
  // No limit although the entry holds more than blanks: the text did not parse.
  if (!from && !ent_from->text().trimmed().isEmpty()) {
    return QStringLiteral("From ") + ent_from->text() + format;
  }
  if (!to && !ent_to->text().trimmed().isEmpty()) {
    return QStringLiteral("To ") + ent_to->text() + format;
  }
  // Compared only when both limits are given; equal limits are accepted.
  if (from && to && *from > *to) {
    return QStringLiteral("From ") + ent_from->text() + QStringLiteral(" is after To ") +
           ent_to->text() + QStringLiteral(": the range holds no line");
  }
  return {};
}

}  // namespace vorlen::ui
