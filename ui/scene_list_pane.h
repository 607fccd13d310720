#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>

#include "scene_list_run.h"
#include "scenes/scene_list.h"

class QLabel;
class QSpinBox;
class QTimer;
class QTreeWidget;

namespace vorlen::ui {

class LatestRequest;

// The Scenes list beside the preview: the chosen input's scenes (start, duration,
// lines, speakers) after the channel selection, cut at the gap of its Gap entry, listed
// on a worker thread a moment after the last change. A newer change makes an older
// listing stop, and its result is never shown. Choosing a scene tells its From and To.
class SceneListPane final : public QWidget {
  Q_OBJECT

 public:
  // What to list, read when the moment has come; the gap is the pane's own.
  struct Settings {
    std::filesystem::path input;  // empty when none is chosen
    vorlen::SceneListOptions options;
  };
  using Source = std::function<Settings()>;

  explicit SceneListPane(Source source, QWidget* parent = nullptr);

  // A setting changed: a new list a moment after the last change, unless the list
  // already shows these settings' scenes.
  void settings_changed();
  // The log grew (Live shows it): the list is made again, at most once a second.
  void log_grew();
  // Waits until no list is being computed (its result may still be queued).
  void finish_workers();

 signals:
  // A scene was chosen: the From and To texts that cut it out.
  void scene_chosen(const QString& from, const QString& to);

 private:
  void start();
  void list_again();
  void show_result(const scene_list_run::Result& result);
  void choose_selected();

  Source source_;
  QSpinBox* ent_scene_gap = nullptr;
  QLabel* lbl_scenes_counts = nullptr;
  QTreeWidget* lst_scenes = nullptr;
  QTimer* timer_ = nullptr;
  QTimer* growth_timer_ = nullptr;
  bool listing_ = false;             // a list is being made
  bool grew_while_listing_ = false;  // the log grew meanwhile: list it again after
  // The settings of the list shown or on its way, and the list shown.
  std::optional<Settings> listed_;
  scene_list_run::Result shown_;
  LatestRequest* requests_;  // a listing still going stops when the pane goes
};

}  // namespace vorlen::ui
