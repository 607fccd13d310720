#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QLineEdit;
class QMimeData;

namespace vorlen::ui {

// What an entry takes from files dropped on it.
enum class DropTakes {
  one_path,       // exactly one file or folder
  one_directory,  // exactly one folder
  several_paths,  // one or more files or folders
};

// The local paths of files dropped from a file manager (text/uri-list), when they
// are what the entry takes; empty otherwise (no URLs, a URL that is not a local
// file, the wrong count, a file where a folder is wanted).
QStringList dropped_paths(const QMimeData* data, DropTakes takes);

// Lets an entry take dropped files as paths, handed to `take`, instead of inserting
// their file:// text. A drop of URLs the entry does not take is refused; a drop of
// plain text is left to the entry. The handler is a child of the entry.
class PathDrop final : public QObject {
  Q_OBJECT

 public:
  using Take = std::function<void(const QStringList&)>;

  PathDrop(QLineEdit* entry, DropTakes takes, Take take);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DropTakes takes_;
  Take take_;
};

}  // namespace vorlen::ui
