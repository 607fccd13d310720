// Saves a picture of the window with its Scenes list: a log given on the command line,
// its second scene chosen, BBCode with "Colour speakers" and "Anonymise others" on, as
// a player would set them for a forum post.
//   scenes_picture LOG PICTURE.png
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "picture_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: scenes_picture LOG PICTURE.png\n");
    return 2;
  }
  PictureWindow window;
  if (!window.show({1250, 760})) return 1;
  window.child<QComboBox>("cmb_format")->setCurrentText(QStringLiteral("BBCode"));
  window.child<QPushButton>("btn_colour_speakers")->click();
  window.child<QPushButton>("btn_anonymise_others")->click();
  window.child<QLineEdit>("ent_charname")->setText(QStringLiteral("Anna"));
  window.child<QLineEdit>("ent_input")->setText(QString::fromLocal8Bit(argv[1]));
  auto* scenes = window.child<QTreeWidget>("lst_scenes");
  if (!QTest::qWaitFor([scenes] { return scenes->topLevelItemCount() > 1; }, 10000)) {
    std::fprintf(stderr, "the scene list did not come\n");
    return 1;
  }
  scenes->setCurrentItem(scenes->topLevelItem(1));
  if (!window.wait_for_preview(QStringLiteral("lines"))) return 1;
  return window.save(argv[2]) ? 0 : 1;
}
