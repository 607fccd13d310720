#pragma once

#include <QPushButton>

namespace vorlen::ui {

// A button that shows one on/off setting: off is raised and light red, on is sunken,
// light green and in bold letters, so that the state does not rest on colour alone.
// Its checked state is the state shown: every route that changes it (a click, the
// Space key, an accessibility tool's Press or Toggle, set_on) emits toggled(), which
// the window follows with the setting behind the button.
class ToggleButton final : public QPushButton {
  Q_OBJECT

 public:
  ToggleButton(const QString& text, QWidget* parent = nullptr);

  void set_on(bool on) { setChecked(on); }
  bool is_on() const { return isChecked(); }

  // As wide as the bold text needs in either state, so that switching never moves
  // the buttons around it.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  void show_state(bool on);
  int bold_extra_width() const;
};

inline constexpr const char* toggle_off_colour = "#ffcccb";
inline constexpr const char* toggle_on_colour = "#99e599";

}  // namespace vorlen::ui
