#pragma once

#include <functional>

#include "tab_frame.h"

class QFrame;
class QLineEdit;
class QPushButton;

namespace vorlen::ui {

class MultiFilePane;

// The "Multi file input/output" tab: the input files, the output directory, the
// character name, the settings panel when it is placed here and "Merge". Its pane lists
// the input files with their results.
class MultiFileTab final : public TabFrame {
  Q_OBJECT

 public:
  struct Wiring {
    std::function<void()> choose_inputs;
    std::function<void()> choose_output;
    std::function<void()> merge;
  };

  explicit MultiFileTab(const Wiring& wiring);

  QLineEdit* input_entry() const { return ent_input_multi; }
  QLineEdit* output_entry() const { return ent_output_multi; }
  QLineEdit* charname_entry() const { return ent_charname_multi; }
  QFrame* charname_frame() const { return frm_charname_multi; }
  // "Merge", which the settings panel shows beside "Process!" while the tab is shown.
  QPushButton* merge_button() const { return btn_merge; }
  MultiFilePane* results() const { return frm_pane_multi; }

 private:
  explicit MultiFileTab(const Wiring& wiring, MultiFilePane* results);
  void list_inputs();

  MultiFilePane* frm_pane_multi;
  QLineEdit* ent_input_multi = nullptr;
  QLineEdit* ent_output_multi = nullptr;
  QLineEdit* ent_charname_multi = nullptr;
  QFrame* frm_charname_multi = nullptr;
  QPushButton* btn_merge = nullptr;
};

}  // namespace vorlen::ui
