/*
 * Turns files dropped on a line edit into a list of local paths. The handler sits as an event
 * filter on its entry, judges the drag steps and the drop itself by the same test in
 * dropped_paths, and calls its callback only on the drop.
 */
#include "path_drop.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace vorlen::ui {

QStringList dropped_paths(const QMimeData* data, DropTakes takes) {
  if (!data || !data->hasUrls()) return {};
  const QList<QUrl> urls = data->urls();
  if (urls.isEmpty() || (takes != DropTakes::several_paths && urls.size() != 1)) return {};
  QStringList paths;
  for (const QUrl& url : urls) {
    // One unfit URL refuses the whole drop: two local files and a web address give an empty list,
    // not two paths.
    if (!url.isLocalFile()) return {};
    const QString path = QDir::toNativeSeparators(url.toLocalFile());  // "C:\logs" on Windows
    if (path.isEmpty()) return {};
    if (takes == DropTakes::one_directory && !QFileInfo(path).isDir()) return {};
    paths << path;
  }
  return paths;
}

PathDrop::PathDrop(QLineEdit* entry, DropTakes takes, Take take)
    : QObject(entry), takes_(takes), take_(std::move(take)) {
  entry->setAcceptDrops(true);
  entry->installEventFilter(this);
}

bool PathDrop::eventFilter(QObject*, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* drop = static_cast<QDropEvent*>(event);
  if (!drop->mimeData() || !drop->mimeData()->hasUrls()) return false;  // text: the entry's own
  const QStringList paths = dropped_paths(drop->mimeData(), takes_);
  if (paths.isEmpty()) {
    drop->ignore();
    return true;
  }
  // Drag enter and move must be accepted too, or Qt never delivers the drop.
  drop->acceptProposedAction();
  if (type == QEvent::Drop) take_(paths);
  return true;
}

}  // namespace vorlen::ui
