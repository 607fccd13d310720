#pragma once

#include <QFrame>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "cleaning/channel_tables.h"
#include "cleaning/cleaning_flags.h"
#include "cleaning/cleaning_options.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace vorlen::ui {

class FormatRow;
class SceneRow;
class ToggleButton;

// The settings panel: the seven cleaning flags, the channel buttons and the grey frame
// of system message category buttons, the scene row, and below them "Process!" with
// the format row, its Cancel and "Show in folder", and a status line. The one panel
// serves the single-file and multi-file tabs and moves into whichever is shown; its
// flags and selections go with it.
class SettingsPanel final : public QFrame {
  Q_OBJECT

 public:
  using Action = std::function<void()>;

  explicit SettingsPanel(QWidget* parent = nullptr);

  // The flags, selections, scene and format as they stand, without a character name
  // (a limit that is no time is left out: scene_problem() tells).
  vorlen::CleaningOptions options() const;
  // Why the From and To entries cannot make a range; empty when they can.
  QString scene_problem() const;
  // Sets the scene's From and To ("YYYY/MM/DD HH:MM:SS"), as one change.
  void set_scene_range(const QString& from, const QString& to);
  // Live follows the log: the scene row says that its limits are let go.
  void set_live_following(bool following);

  // Toggle actions, one per flag, channel and category button: each switches its
  // button, whose toggled() then changes the setting.
  Action toggle_setting(std::string_view flag);
  Action toggle_channel(std::size_t index);
  Action toggle_system(std::size_t index);

  // Moves the panel into a tab's grid, at row 5 across both columns.
  void place_in(QWidget* tab);
  // Shows widget at the right of "Process!", each taking half the row (the multi-file
  // tab's Merge); nullptr: "Process!" alone across the row. A widget put there before
  // is hidden.
  void set_beside_process(QWidget* widget);

  QPushButton* process_button() const { return btn_process; }
  QPushButton* cancel_button() const { return btn_cancel; }
  QPushButton* show_in_folder_button() const { return btn_show_in_folder; }
  QPushButton* copy_button() const;
  // The line below them that tells what Copy did.
  QLabel* status_label() const { return lbl_status; }

 signals:
  // A toggle, the scene or the format changed.
  void changed();

 private:
  // Building, in settings_panel.cpp.
  void build_flag_buttons();
  void build_channel_buttons();
  void build_system_buttons();
  void build_process_rows(QGridLayout* grid);
  QFrame* build_run_buttons();
  // The one place where a toggle's checked state reaches its setting, in
  // settings_panel_toggles.cpp.
  void follow_toggles();

  // The seven cleaning flags and the channel and category selections, as the toggle
  // buttons show them.
  vorlen::CleaningOptions settings_;

  QFrame* frm_general_settings = nullptr;
  QFrame* frm_btn_channel = nullptr;
  QFrame* frm_btn_sys = nullptr;
  // The button of each row of vorlen::cleaning_flags, named "btn_" + its field
  // (btn_keep_color).
  std::array<ToggleButton*, vorlen::cleaning_flags.size()> btn_flag{};
  std::array<ToggleButton*, vorlen::channel_names.size()> btn_chan_toggle{};
  std::array<ToggleButton*, vorlen::system_info_categories.size()> btn_sys_toggle{};
  SceneRow* frm_scene = nullptr;
  FormatRow* frm_format = nullptr;
  QWidget* beside_process_ = nullptr;
  QPushButton* btn_process = nullptr;
  QPushButton* btn_cancel = nullptr;  // below "Show in folder", shown during a run
  QPushButton* btn_show_in_folder = nullptr;
  QLabel* lbl_status = nullptr;
};

}  // namespace vorlen::ui
