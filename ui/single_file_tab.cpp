/*
 * Puts together the single-file tab: two path rows and the character name in the grid of TabFrame,
 * and a splitter with scene list and preview as its pane.
 */
#include "single_file_tab.h"

#include <QLineEdit>
#include <QSplitter>

#include "window_texts.h"

namespace vorlen::ui {

namespace {

// The scene list above the preview, in one column beside the notebook.
QSplitter* make_scenes_and_preview(SceneListPane* scenes, PreviewPane* preview) {
  // Made without a parent; the TabFrame constructor takes it as a child.
  auto* column = new QSplitter(Qt::Vertical);
  column->setObjectName(QStringLiteral("spl_scenes"));
  column->addWidget(scenes);
  column->addWidget(preview);
  // Extra height goes to the preview at twice the rate of the scene list.
  column->setStretchFactor(0, 1);
  column->setStretchFactor(1, 2);
  return column;
}

}  // namespace

// Creates both panes before handing on to the private constructor, because the base class needs
// them inside the splitter before this class's own members can be set.
SingleFileTab::SingleFileTab(const Wiring& wiring)
    : SingleFileTab(wiring, new PreviewPane(wiring.preview), new SceneListPane(wiring.scenes)) {}

SingleFileTab::SingleFileTab(const Wiring& wiring, PreviewPane* preview, SceneListPane* scenes)
    : TabFrame(QStringLiteral("frm_single_file"), make_scenes_and_preview(scenes, preview)),
      frm_preview(preview),
      frm_scenes(scenes) {
  ent_input = add_path_row(
      0, {QStringLiteral("ent_input"), QStringLiteral("Input file"), QStringLiteral("btn_input"),
          QStringLiteral("Input file"), wiring.choose_input});
  ent_output = add_path_row(
      1, {QStringLiteral("ent_output"), QStringLiteral("Output file"), QStringLiteral("btn_output"),
          QStringLiteral("Output file"), wiring.choose_output});
  frm_charname = add_charname_frame(QString(), QStringLiteral("Char name:"), ent_charname);
  // Has to follow add_charname_frame(), which sets ent_charname; until then it is null.
  ent_charname->setText(window_texts::charname_prompt);
}

}  // namespace vorlen::ui
