// Saves a picture of the window with its preview: a log given on the command line,
// "Keep color" on and the HTML format, as a player would set them.
//   preview_picture LOG PICTURE.png
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "picture_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: preview_picture LOG PICTURE.png\n");
    return 2;
  }
  PictureWindow window;
  if (!window.show({1250, 720})) return 1;
  window.child<QPushButton>("btn_keep_color")->click();
  window.child<QComboBox>("cmb_format")->setCurrentText(QStringLiteral("HTML"));
  window.child<QLineEdit>("ent_input")->setText(QString::fromLocal8Bit(argv[1]));
  if (!window.wait_for_preview(QStringLiteral("lines"))) return 1;
  return window.save(argv[2]) ? 0 : 1;
}
