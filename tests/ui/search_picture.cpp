// Saves a picture of the Search tab: a text sought in a folder given on the command
// line, the first hit selected and shown in the preview, as a player would see it.
//   search_picture FOLDER TEXT PICTURE.png
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cstdio>

#include "fake_dialogs.h"
#include "gui.h"

namespace {

template <typename T>
T* child(const vorlen::ui::GUI& gui, const char* name) {
  return gui.findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: search_picture FOLDER TEXT PICTURE.png\n");
    return 2;
  }
  FakeDialogs dialogs;
  vorlen::ui::GUI gui(dialogs);
  gui.resize(1250, 720);
  gui.show();
  if (!QTest::qWaitForWindowExposed(&gui)) return 1;
  child<QSplitter>(gui, "spl_preview")->setSizes({700, 550});  // room for the messages
  auto* notebook = child<QTabWidget>(gui, "ntb_file_selection");
  notebook->setCurrentIndex(notebook->count() - 1);
  child<QLineEdit>(gui, "ent_input_search")->setText(QString::fromLocal8Bit(argv[1]));
  child<QLineEdit>(gui, "ent_text_search")->setText(QString::fromLocal8Bit(argv[2]));
  child<QPushButton>(gui, "btn_search")->click();
  auto* button = child<QPushButton>(gui, "btn_search");
  auto* table = child<QTableView>(gui, "tbl_hits_search");
  if (!QTest::qWaitFor([&] { return button->text() == QStringLiteral("Search"); }, 20000) ||
      table->model()->rowCount() == 0) {
    std::fprintf(stderr, "the search found nothing\n");
    return 1;
  }
  table->selectRow(2);
  auto* heading = child<QLabel>(gui, "lbl_preview_counts");
  if (!QTest::qWaitFor([heading] { return heading->text().contains(QStringLiteral("line")); },
                       10000)) {
    std::fprintf(stderr, "the preview did not come\n");
    return 1;
  }
  QTest::qWait(300);  // the last paint
  if (!gui.grab().save(QString::fromLocal8Bit(argv[3]))) return 1;
  return 0;
}
