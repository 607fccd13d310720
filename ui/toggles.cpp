// The actions of the toggle buttons: each flips its setting and shows the new state.
#include <QFrame>
#include <stdexcept>
#include <string>

#include "gui.h"
#include "toggle_button.h"

GUI::Action GUI::toggle_setting(std::string_view flag) {
  for (const FlagRow& row : flag_rows()) {
    if (row.flag.field != flag) continue;
    return [this, &row] {  // tgl_pref
      bool& value = settings.*row.flag.value;
      value = !value;
      (this->*row.button)->set_on(value);
    };
  }
  throw std::invalid_argument("no cleaning flag named " + std::string(flag));
}

GUI::Action GUI::toggle_channel(std::size_t index) {
  return [this, index] {  // tgl_chan
    bool& value = settings.chan_toggle.at(index);
    value = !value;
    btn_chan_toggle[index]->set_on(value);
    // Hidden, the category frame keeps its cell and its buttons their states.
    if (index == vorlen::system_channel_index) frm_btn_sys->setVisible(value);
  };
}

GUI::Action GUI::toggle_system(std::size_t index) {
  return [this, index] {  // tgl_sys
    bool& value = settings.sys_toggle.at(index);
    value = !value;
    btn_sys_toggle[index]->set_on(value);
  };
}
