#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;
class QTreeWidget;

namespace vorlen {
struct OrganiseResult;
}

namespace vorlen::ui {

class LatestRequest;

// The organise tab's pane: the run's report as it goes (the file being read, the files
// and lines filed), then what it did for each character and the logs it refused with
// the reason; below it, the characters of the archive in the output folder with their
// day count and first and last day, read on a worker thread.
class OrganisePane final : public QWidget {
  Q_OBJECT

 public:
  // The output folder's text, read when the archive is listed.
  using Folder = std::function<QString()>;

  explicit OrganisePane(Folder output, QWidget* parent = nullptr);

  void run_started();
  void reading(const QString& file);
  void progressed(const QString& text);
  void run_ended(const vorlen::OrganiseResult& result, bool update);
  // Lists the archive a moment after the last call (the folder is being typed).
  void archive_changed();

 private:
  void list_archive();
  void add_refused(const QString& file, const QString& reason);

  Folder output_;
  QLabel* lbl_report_orgalogs = nullptr;
  QTreeWidget* lst_refused_orgalogs = nullptr;
  QLabel* lbl_archive_orgalogs = nullptr;
  QTreeWidget* lst_archive_orgalogs = nullptr;
  QTimer* archive_timer_ = nullptr;
  LatestRequest* requests_ = nullptr;
  QString reading_;  // the file being read
};

}  // namespace vorlen::ui
