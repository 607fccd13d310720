// Saves a picture of each tab of the window as it opens on the screen it is given (the
// offscreen platform's screen, at the scale factor of QT_SCALE_FACTOR), with a sample log
// chosen and a word sought: PREFIX-single.png, PREFIX-multi.png, PREFIX-organise.png,
// PREFIX-search.png. Where a page scrolls, a second picture shows its bottom: PREFIX-single-end.png
// ...
//   tabs_picture SAMPLE_FOLDER PREFIX
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include "picture_window.h"

namespace {

const char* const tab_names[] = {"single", "multi", "organise", "search"};

bool save_tab(PictureWindow& window, QScrollArea* page, const QString& prefix, const char* name) {
  if (!window.save(qPrintable(QStringLiteral("%1-%2.png").arg(prefix, QLatin1String(name))))) {
    return false;
  }
  QScrollBar* bar = page->verticalScrollBar();
  if (bar->maximum() == 0) return true;
  bar->setValue(bar->maximum());
  return window.save(qPrintable(QStringLiteral("%1-%2-end.png").arg(prefix, QLatin1String(name))));
}

// Seeks a word of the sample and selects a hit, as a player would.
bool search(PictureWindow& window) {
  window.child<QLineEdit>("ent_text_search")->setText(QStringLiteral("forest"));
  auto* button = window.child<QPushButton>("btn_search");
  button->click();
  auto* table = window.child<QTableView>("tbl_hits_search");
  if (!QTest::qWaitFor([&] { return button->text() == QStringLiteral("Search"); }, 20000) ||
      table->model()->rowCount() < 3) {
    std::fprintf(stderr, "the search found nothing\n");
    return false;
  }
  table->selectRow(2);
  auto* scene = window.child<QLabel>("lbl_scene_search");
  return QTest::qWaitFor([&] { return !scene->text().isEmpty(); }, 10000);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: tabs_picture SAMPLE_FOLDER PREFIX\n");
    return 2;
  }
  const QDir sample(QString::fromLocal8Bit(argv[1]));
  const QString prefix = QString::fromLocal8Bit(argv[2]);
  PictureWindow window;
  window.gui.show();  // at the size the window takes on this screen
  if (!QTest::qWaitForWindowExposed(&window.gui)) return 1;
  window.child<QLineEdit>("ent_input")->setText(sample.filePath(QStringLiteral("log_Anna.txt")));
  window.child<QLineEdit>("ent_input_multi")
      ->setText(sample.filePath(QStringLiteral("log_Anna.txt")));
  window.child<QLineEdit>("ent_input_orgalogs")->setText(sample.path());
  window.child<QLineEdit>("ent_input_search")->setText(sample.path());
  if (!window.wait_for_preview(QStringLiteral("lines"))) return 1;
  auto* notebook = window.child<QTabWidget>("ntb_file_selection");
  for (int i = 0; i < notebook->count(); ++i) {
    notebook->setCurrentIndex(i);
    if (QLatin1String(tab_names[i]) == QLatin1String("search") && !search(window)) return 1;
    auto* page = qobject_cast<QScrollArea*>(notebook->currentWidget());
    if (!page || !save_tab(window, page, prefix, tab_names[i])) return 1;
  }
  return 0;
}
