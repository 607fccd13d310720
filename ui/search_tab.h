#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "cleaning/cleaning_options.h"
#include "platform/file_error.h"
#include "search_job.h"
#include "search_request.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QSortFilterProxyModel;
class QTableView;
class QThreadPool;
class QTimer;

namespace vorlen::ui {

class Dialogs;
class LatestRequest;
class SearchHitModel;
class SearchPane;

// The Search tab: a text, a folder, a speaker and a time range; the search runs on a
// worker thread and its hits fill a table as they are found, in time order unless a
// column is chosen, while the Search button tells how far it has got. Cancel or Escape
// stops it, and a new search stops the one going. The tab's pane shows the selected hit
// in its log's context with its scene; "Open scene" there asks the window to open the
// scene in the single-file tab.
class SearchTab final : public QWidget {
  Q_OBJECT

 public:
  // What the tab reads from the rest of the window when it needs it.
  struct Sources {
    // The channels and system message categories that filter the search and make scenes.
    std::function<vorlen::CleaningOptions()> selection;
    // The folder to search when none is chosen yet (the organiser's output); may be empty.
    std::function<QString()> suggested_folder;
  };
  // Runs a search on a worker thread; by default run_search with a JobSink (tests
  // hold it).
  using Runner = std::function<void(SearchJob& job, const SearchRequest& request)>;

  SearchTab(Dialogs& dialogs, Sources sources, QWidget* parent = nullptr);
  // Stops a search still going and waits for the worker threads.
  ~SearchTab() override;

  void set_runner(Runner runner);
  // The pane beside the notebook that shows the chosen hit.
  QWidget* pane() const;
  bool is_searching() const { return job_ != nullptr; }
  QPushButton* search_button() const { return btn_search; }
  // Stays enabled during the window's own runs, so that a search can still be stopped.
  QPushButton* cancel_button() const { return btn_cancel_search; }
  // Open scene is pressable exactly when a hit is selected (after the window's runs
  // have enabled every button again).
  void update_buttons();

  void start_search();
  void cancel_search();

 signals:
  // The log of a hit, and the From and To of the scene around it.
  void open_scene(const QString& log, const QString& from, const QString& to);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void wire();
  void choose_folder();
  void take_news(const SearchJob* job);
  void show_running(SearchNews news);
  void finish(SearchNews news);
  void show_hit(int row);
  void show_scene();
  void find_scene();
  const SearchHit* selected_hit() const;
  std::uint64_t shown_count() const;

  Dialogs& dialogs_;
  Sources sources_;
  Runner runner_;

  QLineEdit* ent_text_search = nullptr;
  QLineEdit* ent_input_search = nullptr;
  QLineEdit* ent_speaker_search = nullptr;
  QLineEdit* ent_from_search = nullptr;
  QLineEdit* ent_to_search = nullptr;
  QPushButton* btn_search = nullptr;
  QPushButton* btn_cancel_search = nullptr;
  QPushButton* btn_open_scene = nullptr;
  QLabel* lbl_count_search = nullptr;
  QTableView* tbl_hits_search = nullptr;
  SearchHitModel* hits_ = nullptr;
  QSortFilterProxyModel* sorted_hits_ = nullptr;  // in time order unless a column is chosen
  QShortcut* escape_ = nullptr;

  std::shared_ptr<SearchJob> job_;           // the search going; null when none goes
  std::vector<vorlen::FileError> failures_;  // of the search going
  QElapsedTimer clock_;
  std::unique_ptr<QThreadPool> pool_;  // the searches
  // A hit's context or scene being read: a late answer to an older one is dropped.
  LatestRequest* hit_requests_;
  LatestRequest* scene_requests_;  // a hit's scene, shown or opened
  QTimer* scene_timer_ = nullptr;
  SearchPane* frm_pane_search;
};

}  // namespace vorlen::ui
