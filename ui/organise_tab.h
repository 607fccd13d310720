#pragma once

#include <functional>

#include "tab_frame.h"

class QFrame;
class QLineEdit;
class QPushButton;

namespace vorlen::ui {

class OrganisePane;
class ToggleButton;

// The "Organise logs" tab: the input and the output directory, the character name,
// "Only add new lines", "Organise!" and, during its run, Cancel. Its pane tells what
// the run does and what the archive holds.
class OrganiseTab final : public TabFrame {
  Q_OBJECT

 public:
  struct Wiring {
    std::function<void()> choose_input;
    std::function<void()> choose_output;
    std::function<void()> organise;
  };

  explicit OrganiseTab(const Wiring& wiring);

  QLineEdit* input_entry() const { return ent_input_orgalogs; }
  QLineEdit* output_entry() const { return ent_output_orgalogs; }
  QLineEdit* charname_entry() const { return ent_charname_orgalogs; }
  QFrame* charname_frame() const { return frm_charname_orgalogs; }
  QPushButton* organise_button() const { return btn_organise; }
  QPushButton* cancel_button() const { return btn_cancel_organise; }
  bool update_only() const;
  OrganisePane* report() const { return frm_pane_orgalogs; }

 private:
  OrganiseTab(const Wiring& wiring, OrganisePane* report);
  void add_run_rows(const Wiring& wiring);

  OrganisePane* frm_pane_orgalogs;
  QLineEdit* ent_input_orgalogs = nullptr;
  QLineEdit* ent_output_orgalogs = nullptr;
  QLineEdit* ent_charname_orgalogs = nullptr;
  QFrame* frm_charname_orgalogs = nullptr;
  ToggleButton* btn_update_orgalogs = nullptr;  // "Only add new lines"
  QPushButton* btn_organise = nullptr;
  QPushButton* btn_cancel_organise = nullptr;  // below "Organise!", shown during a run
};

}  // namespace vorlen::ui
