#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstddef>

class QLabel;
class QTreeWidget;

namespace vorlen::ui {

// The multi-file tab's pane: the list of its input files with, for each, its result
// as the run goes (the lines kept, or why it failed), and what the run came to.
class MultiFilePane final : public QWidget {
  Q_OBJECT

 public:
  explicit MultiFilePane(QWidget* parent = nullptr);

  // The files as the entry lists them, none with a result yet.
  void set_inputs(const QStringList& inputs);
  // A run begins: the files as it lists them, none with a result yet.
  void run_started(const QStringList& inputs);
  // The result of the file at number (from 1) of the list; cleaned or not.
  void set_result(std::size_t number, const QString& result, bool cleaned);
  // What the run came to, below the list.
  void run_ended(bool cancelled);

 private:
  QTreeWidget* lst_files_multi = nullptr;
  QLabel* lbl_summary_multi = nullptr;
  std::size_t cleaned_ = 0;  // of the last run
  std::size_t failed_ = 0;
};

}  // namespace vorlen::ui
