#pragma once

#include <functional>

#include "preview_pane.h"
#include "scene_list_pane.h"
#include "tab_frame.h"

class QFrame;
class QLineEdit;

namespace vorlen::ui {

// The "Single file input/output" tab: the input and output file, the character name,
// and the settings panel when it is placed here. Its pane is the scene list above the
// preview of the input.
class SingleFileTab final : public TabFrame {
  Q_OBJECT

 public:
  struct Wiring {
    std::function<void()> choose_input;
    std::function<void()> choose_output;
    PreviewPane::Source preview;
    SceneListPane::Source scenes;
  };

  explicit SingleFileTab(const Wiring& wiring);

  QLineEdit* input_entry() const { return ent_input; }
  QLineEdit* output_entry() const { return ent_output; }
  QLineEdit* charname_entry() const { return ent_charname; }
  QFrame* charname_frame() const { return frm_charname; }
  PreviewPane* preview() const { return frm_preview; }
  SceneListPane* scenes() const { return frm_scenes; }

 private:
  SingleFileTab(const Wiring& wiring, PreviewPane* preview, SceneListPane* scenes);

  PreviewPane* frm_preview;
  SceneListPane* frm_scenes;
  QLineEdit* ent_input = nullptr;
  QLineEdit* ent_output = nullptr;
  QLineEdit* ent_charname = nullptr;
  QFrame* frm_charname = nullptr;
};

}  // namespace vorlen::ui
