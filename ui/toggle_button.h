#pragma once

#include <QPushButton>

// A button that shows one on/off setting: off is raised and light red, on is sunken
// and light green. It is checkable so that accessibility tools read its state, but a
// click does not flip the checked state by itself: the action behind the button owns
// the setting and calls set_on() with its new value, so the state shown is always
// the setting's.
class ToggleButton final : public QPushButton {
  Q_OBJECT

 public:
  ToggleButton(const QString& text, QWidget* parent = nullptr);

  void set_on(bool on) { setChecked(on); }
  bool is_on() const { return isChecked(); }

 protected:
  void nextCheckState() override {}
};

inline constexpr const char* toggle_off_colour = "#ffcccb";
inline constexpr const char* toggle_on_colour = "#99e599";
