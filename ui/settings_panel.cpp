// The settings panel: the seven flag buttons, the channel buttons and the grey frame
// of system message category buttons, above the "Process!" button and its Cancel.
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core_text.h"
#include "gui.h"
#include "tk_tooltip.h"
#include "toggle_button.h"

namespace vorlen::ui {

namespace {

constexpr int channel_columns = 4;
constexpr int system_columns = 7;

QFrame* make_frame(QWidget* parent, const QString& name) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  return frame;
}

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
  for (int row = 0; row < rows; ++row) grid->setRowStretch(row, 1);
  for (int column = 0; column < columns; ++column) grid->setColumnStretch(column, 1);
  return grid;
}

int row_count(std::size_t items, int columns) {
  return static_cast<int>((items + columns - 1) / columns);
}

}  // namespace

const std::array<GUI::FlagRow, vorlen::cleaning_flags.size()>& GUI::flag_rows() {
  const auto& flags = vorlen::cleaning_flags;
  static const std::array<FlagRow, vorlen::cleaning_flags.size()> rows = {{
      {flags[0], &GUI::btn_keep_color},
      {flags[1], &GUI::btn_keep_channel},
      {flags[2], &GUI::btn_keep_lang_flag},
      {flags[3], &GUI::btn_keep_original_part},
      {flags[4], &GUI::btn_keep_translated_part},
      {flags[5], &GUI::btn_keep_timestamp},
      {flags[6], &GUI::btn_replace_charname},
  }};
  return rows;
}

void GUI::build_settings_panel() {
  frm_process_settings = make_frame(nullptr, QStringLiteral("frm_process_settings"));
  auto* grid = new QGridLayout(frm_process_settings);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  grid->addWidget(
      make_separator(frm_process_settings, QStringLiteral("sep_general_settings"), true), 5, 0, 1,
      2);
  frm_general_settings = make_frame(frm_process_settings, QStringLiteral("frm_general_settings"));
  grid->addWidget(frm_general_settings, 6, 0, 1, 2);
  build_flag_buttons();

  grid->addWidget(make_separator(frm_process_settings, QStringLiteral("sep_channels"), false), 10,
                  0, 1, 2);
  auto* lbl_channel_select =
      new QLabel(QStringLiteral("Select channels to keep:"), frm_process_settings);
  lbl_channel_select->setObjectName(QStringLiteral("lbl_channel_select"));
  grid->addWidget(lbl_channel_select, 11, 0, Qt::AlignLeft);

  frm_btn_channel = make_frame(frm_process_settings, QStringLiteral("frm_btn_channel"));
  grid->addWidget(frm_btn_channel, 12, 0, 1, 2);
  build_channel_buttons();

  frm_btn_sys = make_frame(frm_process_settings, QStringLiteral("frm_btn_sys"));
  grid->addWidget(frm_btn_sys, 13, 0, 1, 2, Qt::AlignRight);
  build_system_buttons();
  build_scene_row(grid);

  btn_process = new QPushButton(QStringLiteral("Process!"), frm_process_settings);
  btn_process->setObjectName(QStringLiteral("btn_process"));
  grid->addWidget(btn_process, 20, 0, 1, 2);
  connect(btn_process, &QPushButton::clicked, this, &GUI::press_process);
  build_show_in_folder(grid);
  // Below "Process!", in the middle of the row of the format choice and "Show in
  // folder", so that showing it during a run moves nothing.
  btn_cancel = new QPushButton(QStringLiteral("Cancel"), frm_process_settings);
  btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
  grid->addWidget(btn_cancel, 21, 0, 1, 2, Qt::AlignHCenter);
  build_format_choice(grid);
}

void GUI::build_flag_buttons() {
  auto* grid = make_button_grid(frm_general_settings, 0, vorlen::flag_button_columns);
  grid->setContentsMargins(0, 5, 0, 5);
  const int columns = vorlen::flag_button_columns;
  for (int i = 0; i < static_cast<int>(flag_rows().size()); ++i) {
    const FlagRow& row = flag_rows()[static_cast<std::size_t>(i)];
    auto* button = new ToggleButton(text_from_utf8(row.flag.button_text), frm_general_settings);
    button->setObjectName(QStringLiteral("btn_") + text_from_utf8(row.flag.field));
    grid->addWidget(button, i / columns, i % columns);
    this->*row.button = button;
  }
}

void GUI::build_channel_buttons() {
  const auto& names = vorlen::channel_names;
  auto* grid = make_button_grid(frm_btn_channel, row_count(names.size(), channel_columns) - 1,
                                channel_columns);
  grid->setContentsMargins(0, 0, 0, 0);
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto* button = new ToggleButton(text_from_utf8(names[i]), frm_btn_channel);
    button->setObjectName(QStringLiteral("btn_chan_toggle_") + text_from_utf8(names[i]));
    grid->addWidget(button, static_cast<int>(i) / channel_columns,
                    static_cast<int>(i) % channel_columns);
    btn_chan_toggle[i] = button;
  }
}

void GUI::build_system_buttons() {
  const auto& categories = vorlen::system_info_categories;
  frm_btn_sys->setStyleSheet(QStringLiteral("QFrame#frm_btn_sys { background-color: #808080; }"));
  auto* grid =
      make_button_grid(frm_btn_sys, row_count(categories.size(), system_columns), system_columns);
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

}  // namespace vorlen::ui
