// The toggle buttons and the settings behind them. A toggle action switches its
// button; the button's toggled() signal, which every route of switching emits (a
// click, the Space key, an accessibility tool's Press or Toggle, the actions below),
// is the one place that changes the setting and, for SYSTEM, the category frame.
#include <QAbstractButton>
#include <stdexcept>
#include <string>

#include "settings_panel.h"
#include "toggle_button.h"

namespace vorlen::ui {

SettingsPanel::Action SettingsPanel::toggle_setting(std::string_view flag) {
  const auto& flags = vorlen::cleaning_flags;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (flags[i].field != flag) continue;
    // tgl_pref: the button of that name, btn_ + the flag.
    return [this, i] { btn_flag[i]->set_on(!(settings_.*vorlen::cleaning_flags[i].value)); };
  }
  throw std::invalid_argument("no cleaning flag named " + std::string(flag));
}

SettingsPanel::Action SettingsPanel::toggle_channel(std::size_t index) {
  return [this, index] { btn_chan_toggle.at(index)->set_on(!settings_.chan_toggle.at(index)); };
}

SettingsPanel::Action SettingsPanel::toggle_system(std::size_t index) {
  return [this, index] { btn_sys_toggle.at(index)->set_on(!settings_.sys_toggle.at(index)); };
}

void SettingsPanel::follow_toggles() {
  for (std::size_t i = 0; i < btn_flag.size(); ++i) {
    connect(btn_flag[i], &QAbstractButton::toggled, this, [this, i](bool on) {
      settings_.*vorlen::cleaning_flags[i].value = on;
      emit changed();
    });
  }
  for (std::size_t i = 0; i < btn_chan_toggle.size(); ++i) {
    connect(btn_chan_toggle[i], &QAbstractButton::toggled, this, [this, i](bool on) {
      settings_.chan_toggle[i] = on;
      // Hidden, the category frame keeps its cell and its buttons their states.
      if (i == vorlen::system_channel_index) frm_btn_sys->setVisible(on);
      emit changed();
    });
  }
  for (std::size_t i = 0; i < btn_sys_toggle.size(); ++i) {
    connect(btn_sys_toggle[i], &QAbstractButton::toggled, this, [this, i](bool on) {
      settings_.sys_toggle[i] = on;
      emit changed();
    });
  }
}

}  // namespace vorlen::ui
