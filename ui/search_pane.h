#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace vorlen::ui {

// The Search tab's pane: the chosen hit in its log, the lines around it with the hit
// marked, the scene around it, and "Open scene", which takes that scene to the
// single-file tab.
class SearchPane final : public QWidget {
  Q_OBJECT

 public:
  explicit SearchPane(QWidget* parent = nullptr);

  // Shows rich text under a heading, scrolled to the anchor.
  void show_context(const QString& heading, const QString& html, const QString& anchor);
  // The scene's limits as a line below the context, or why there is none.
  void show_scene(const QString& text);
  // No hit chosen: nothing to show.
  void clear();

  QPushButton* open_scene_button() const { return btn_open_scene; }

 private:
  QLabel* lbl_context_search = nullptr;
  QTextBrowser* txt_context_search = nullptr;
  QLabel* lbl_scene_search = nullptr;
  QPushButton* btn_open_scene = nullptr;
};

}  // namespace vorlen::ui
