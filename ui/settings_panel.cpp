/*
 * Builds the panel of cleaning settings and gathers its state into one set of options. The
 * constructor lays the sections out from top to bottom in a two-column grid, making the toggle
 * buttons from the core's tables, and connects the toggles last. From then on each toggle writes
 * into settings_, while the format row and the scene row keep their own state; options() joins the
 * three. A change in any of them comes out as changed(). The panel can also move between tabs and
 * share the "Process!" row with another widget.
 */
#include "settings_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core_text.h"
#include "format_row.h"
#include "named_widgets.h"
#include "scene_row.h"
#include "tk_tooltip.h"
#include "toggle_button.h"

namespace vorlen::ui {

namespace {

constexpr int channel_columns = 4;
constexpr int system_columns = 7;
// These rows belong to the panel's own grid, whose upper rows are written as plain numbers in the
// constructor; a new section must keep clear of both.
constexpr int scene_row = 14;    // below the system categories
constexpr int process_row = 20;  // "Process!", across both columns
// Below "Process!": the format row at the left, and at the right a column of "Show in
// folder" above Cancel; each has a cell of its own, so that nothing covers Cancel.
constexpr int below_process_row = 21;
constexpr int status_row = 22;  // what Copy did

// A horizontal line with 5 pixels of space above and below when padded.
QFrame* make_separator(QWidget* parent, const QString& name, bool padded) {
  auto* line = make_frame(parent, name);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  if (padded) line->setFixedHeight(2 + 2 * 5);
  return line;
}

// Buttons touch each other, as in a keyboard of toggles.
QGridLayout* make_button_grid(QFrame* frame, int rows, int columns) {
  auto* grid = new QGridLayout(frame);
  grid->setSpacing(0);
  // Equal stretches share out extra height evenly; with rows 0 the loop sets none and the rows
  // keep Qt's default.
  for (int row = 0; row < rows; ++row) grid->setRowStretch(row, 1);
  for (int column = 0; column < columns; ++column) grid->setColumnStretch(column, 1);
  return grid;
}

// Division rounded up, so that a part-filled last row counts: 9 items in 4 columns give (9 + 3) /
// 4 = 3 rows, and 8 give 2. No items give 0; columns must not be 0.
int row_count(std::size_t items, int columns) {
  return static_cast<int>((items + columns - 1) / columns);
}

// The object name is shared by a whole group of tips, so it does not tell one button's tip from
// another's.
void add_tip(QWidget* button, const QString& text, const QString& name) {
  auto* tip = new CreateToolTip(button, text);
  tip->setObjectName(name);
}

}  // namespace

SettingsPanel::SettingsPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("frm_process_settings"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  grid->addWidget(make_separator(this, QStringLiteral("sep_general_settings"), true), 5, 0, 1, 2);
  frm_general_settings = make_frame(this, QStringLiteral("frm_general_settings"));
  grid->addWidget(frm_general_settings, 6, 0, 1, 2);
  build_flag_buttons();

  grid->addWidget(make_separator(this, QStringLiteral("sep_channels"), false), 10, 0, 1, 2);
  auto* lbl_channel_select = new QLabel(QStringLiteral("Select channels to keep:"), this);
  lbl_channel_select->setObjectName(QStringLiteral("lbl_channel_select"));
  grid->addWidget(lbl_channel_select, 11, 0, Qt::AlignLeft);

  frm_btn_channel = make_frame(this, QStringLiteral("frm_btn_channel"));
  grid->addWidget(frm_btn_channel, 12, 0, 1, 2);
  build_channel_buttons();

  frm_btn_sys = make_frame(this, QStringLiteral("frm_btn_sys"));
  // The alignment keeps the frame at its preferred width at the right edge instead of stretching
  // it over both columns.
  grid->addWidget(frm_btn_sys, 13, 0, 1, 2, Qt::AlignRight);
  build_system_buttons();

  frm_scene = new SceneRow(this);
  grid->addWidget(frm_scene, scene_row, 0, 1, 2);
  connect(frm_scene, &SceneRow::changed, this, &SettingsPanel::changed);
  build_process_rows(grid);
  // Comes after the build steps because it connects to the buttons in the three arrays, which are
  // null until those steps fill them.
  follow_toggles();
}

void SettingsPanel::build_flag_buttons() {
  auto* grid = make_button_grid(frm_general_settings, 0, vorlen::flag_button_columns);
  grid->setContentsMargins(0, 5, 0, 5);
  const int columns = vorlen::flag_button_columns;
  // Index i ties the button to row i of cleaning_flags; follow_toggles() and toggle_setting() use
  // the same index to reach the setting, so the two orders must match.
  for (std::size_t i = 0; i < btn_flag.size(); ++i) {
    const vorlen::CleaningFlag& flag = vorlen::cleaning_flags[i];
    auto* button = new ToggleButton(text_from_utf8(flag.button_text), frm_general_settings);
    button->setObjectName(QStringLiteral("btn_") + text_from_utf8(flag.field));
    grid->addWidget(button, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    add_tip(button, text_from_utf8(flag.tooltip), QStringLiteral("ttp_flag"));
    btn_flag[i] = button;
  }
}

void SettingsPanel::build_channel_buttons() {
  const auto& channels = vorlen::channel_names;
  auto* grid = make_button_grid(frm_btn_channel, row_count(channels.size(), channel_columns) - 1,
                                channel_columns);
  grid->setContentsMargins(0, 0, 0, 0);
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const QString name = text_from_utf8(channels[i].name);
    auto* button = new ToggleButton(name, frm_btn_channel);
    button->setObjectName(QStringLiteral("btn_chan_toggle_") + name);
    // Fills row by row: with 4 columns, index 6 lands in row 1, column 2.
    grid->addWidget(button, static_cast<int>(i) / channel_columns,
                    static_cast<int>(i) % channel_columns);
    add_tip(button, text_from_utf8(channels[i].description), QStringLiteral("ttp_chan"));
    btn_chan_toggle[i] = button;
  }
}

void SettingsPanel::build_system_buttons() {
  const auto& categories = vorlen::system_info_categories;
  // The selector names the frame, so the grey stays off the buttons inside it; a bare
  // background-color would pass down to them.
  frm_btn_sys->setStyleSheet(QStringLiteral("QFrame#frm_btn_sys { background-color: #808080; }"));
  auto* grid =
      make_button_grid(frm_btn_sys, row_count(categories.size(), system_columns), system_columns);
  // The margin lets 5 pixels of the grey show around the buttons.
  grid->setContentsMargins(5, 5, 5, 5);
  for (std::size_t i = 0; i < categories.size(); ++i) {
    auto* button = new ToggleButton(text_from_utf8(categories[i].code), frm_btn_sys);
    button->setObjectName(QStringLiteral("btn_sys_toggle_") + text_from_utf8(categories[i].code));
    grid->addWidget(button, static_cast<int>(i) / system_columns,
                    static_cast<int>(i) % system_columns);
    new CreateToolTip(button, text_from_utf8(categories[i].description));
    btn_sys_toggle[i] = button;
  }
}

void SettingsPanel::build_process_rows(QGridLayout* grid) {
  btn_process = make_button(this, QStringLiteral("btn_process"), QStringLiteral("Process!"));
  grid->addWidget(btn_process, process_row, 0, 1, 2);
  frm_format = new FormatRow(this);
  // Aligned to the top left, the row keeps its own size when the run buttons in the next cell are
  // taller.
  grid->addWidget(frm_format, below_process_row, 0, Qt::AlignLeft | Qt::AlignTop);
  connect(frm_format, &FormatRow::changed, this, &SettingsPanel::changed);
  grid->addWidget(build_run_buttons(), below_process_row, 1, Qt::AlignRight | Qt::AlignTop);
  lbl_status = new QLabel(this);
  lbl_status->setObjectName(QStringLiteral("lbl_status"));
  // A long message wraps and grows downwards instead of widening the panel.
  lbl_status->setWordWrap(true);
  lbl_status->hide();  // takes room once it has something to say
  grid->addWidget(lbl_status, status_row, 0, 1, 2);
}

// Cancel keeps its room while hidden, so that showing it during a run moves nothing.
QFrame* SettingsPanel::build_run_buttons() {
  auto* frame = make_frame(this, QStringLiteral("frm_run_buttons"));
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  btn_show_in_folder =
      make_button(frame, QStringLiteral("btn_show_in_folder"), QStringLiteral("Show in folder"));
  btn_show_in_folder->setToolTip(QStringLiteral("Open the folder of the cleaned file"));
  // There is no folder to open until a run has written a file.
  btn_show_in_folder->setEnabled(false);
  btn_cancel = make_button(frame, QStringLiteral("btn_cancel"), QStringLiteral("Cancel"));
  // sizePolicy() returns a copy, so the changed policy takes effect only once it is set back on
  // the button.
  QSizePolicy keeps_room = btn_cancel->sizePolicy();
  keeps_room.setRetainSizeWhenHidden(true);
  btn_cancel->setSizePolicy(keeps_room);
  column->addWidget(btn_show_in_folder);
  column->addWidget(btn_cancel);
  return frame;
}

QPushButton* SettingsPanel::copy_button() const {
  return frm_format->copy_button();
}

// Starts from a copy of settings_, so the values read from the two rows go to the caller and leave
// the stored settings as they were.
vorlen::CleaningOptions SettingsPanel::options() const {
  vorlen::CleaningOptions options = settings_;
  options.output.format = frm_format->format();
  // Colours in the output have no control of their own: they follow the keep_color flag.
  options.output.colors = options.keep_color;
  options.output.speakers =
      frm_format->colour_speakers() ? vorlen::SpeakerStyle::color : vorlen::SpeakerStyle::plain;
  options.names.anonymise = frm_format->anonymise_others();
  options.scene = frm_scene->scene();
  return options;
}

void SettingsPanel::set_scene_range(const QString& from, const QString& to) {
  frm_scene->set_range(from, to);
}

void SettingsPanel::set_live_following(bool following) {
  frm_scene->set_live_following(following);
}

QString SettingsPanel::scene_problem() const {
  return frm_scene->problem();
}

void SettingsPanel::set_beside_process(QWidget* widget) {
  if (widget == beside_process_) return;
  auto* grid = static_cast<QGridLayout*>(layout());
  // Leaving the layout does not hide a widget; it remains a child of the panel and would stay on
  // screen at its old place.
  if (beside_process_) {
    grid->removeWidget(beside_process_);
    beside_process_->hide();
  }
  beside_process_ = widget;
  // A grid item's span is given when it is added, so the button is taken out and added again: over
  // two columns alone, over one beside a widget. The equal column stretches then give each half
  // the row.
  grid->removeWidget(btn_process);
  grid->addWidget(btn_process, process_row, 0, 1, widget ? 1 : 2);
  if (!widget) return;
  grid->addWidget(widget, process_row, 1);
  // Needed for a widget that an earlier call hid.
  widget->show();
}

// The one panel moves into the tab at row 5, across both columns.
void SettingsPanel::place_in(QWidget* tab) {
  if (parentWidget() == tab) return;
  // A panel made without a parent has no old tab to leave.
  if (QWidget* old_tab = parentWidget()) old_tab->layout()->removeWidget(this);
  // The cast is unchecked, so the tab must already have a QGridLayout. Adding the panel makes it
  // the tab's child, and a change of parent hides a widget, hence the show() after it.
  static_cast<QGridLayout*>(tab->layout())->addWidget(this, 5, 0, 1, 2);
  show();
}

}  // namespace vorlen::ui
