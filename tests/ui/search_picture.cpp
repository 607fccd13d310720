// Saves a picture of the Search tab: a text sought in a folder given on the command
// line, a hit selected and shown in the tab's pane, as a player would see it.
//   search_picture FOLDER TEXT PICTURE.png
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>

#include "picture_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: search_picture FOLDER TEXT PICTURE.png\n");
    return 2;
  }
  PictureWindow window;
  if (!window.show({1250, 720})) return 1;
  window.child<QSplitter>("spl_preview")->setSizes({700, 550});  // room for the messages
  auto* notebook = window.child<QTabWidget>("ntb_file_selection");
  notebook->setCurrentIndex(notebook->count() - 1);
  window.child<QLineEdit>("ent_input_search")->setText(QString::fromLocal8Bit(argv[1]));
  window.child<QLineEdit>("ent_text_search")->setText(QString::fromLocal8Bit(argv[2]));
  window.child<QPushButton>("btn_search")->click();
  auto* button = window.child<QPushButton>("btn_search");
  auto* table = window.child<QTableView>("tbl_hits_search");
  if (!QTest::qWaitFor([&] { return button->text() == QStringLiteral("Search"); }, 20000) ||
      table->model()->rowCount() == 0) {
    std::fprintf(stderr, "the search found nothing\n");
    return 1;
  }
  table->selectRow(2);
  auto* context = window.child<QLabel>("lbl_context_search");
  if (!QTest::qWaitFor([&] { return context->text().contains(QStringLiteral("line")); }, 10000)) {
    std::fprintf(stderr, "the hit's context did not come\n");
    return 1;
  }
  return window.save(argv[3]) ? 0 : 1;
}
