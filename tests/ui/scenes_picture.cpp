// Saves a picture of the window with its Scenes list: a log given on the command line,
// its second scene chosen, BBCode with "Colour speakers" and "Anonymise others" on, as
// a player would set them for a forum post.
//   scenes_picture LOG PICTURE.png
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>

#include "fake_dialogs.h"
#include "gui.h"

namespace {

template <typename T>
T* child(const QWidget& window, const char* name) {
  return window.findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: scenes_picture LOG PICTURE.png\n");
    return 2;
  }
  FakeDialogs dialogs;
  vorlen::ui::GUI gui(dialogs);
  gui.resize(1250, 760);
  gui.show();
  if (!QTest::qWaitForWindowExposed(&gui)) return 1;
  child<QComboBox>(gui, "cmb_format")->setCurrentText(QStringLiteral("BBCode"));
  child<QPushButton>(gui, "btn_colour_speakers")->click();
  child<QPushButton>(gui, "btn_anonymise_others")->click();
  child<QLineEdit>(gui, "ent_charname")->setText(QStringLiteral("Anna"));
  child<QLineEdit>(gui, "ent_input")->setText(QString::fromLocal8Bit(argv[1]));
  auto* scenes = child<QTreeWidget>(gui, "lst_scenes");
  if (!QTest::qWaitFor([scenes] { return scenes->topLevelItemCount() > 1; }, 10000)) {
    std::fprintf(stderr, "the scene list did not come\n");
    return 1;
  }
  scenes->setCurrentItem(scenes->topLevelItem(1));
  auto* counts = child<QLabel>(gui, "lbl_preview_counts");
  if (!QTest::qWaitFor([counts] { return counts->text().contains(QStringLiteral("out of")); },
                       10000)) {
    std::fprintf(stderr, "the preview did not come\n");
    return 1;
  }
  QTest::qWait(300);  // the last paint
  if (!gui.grab().save(QString::fromLocal8Bit(argv[2]))) return 1;
  return 0;
}
