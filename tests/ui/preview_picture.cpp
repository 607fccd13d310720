// Saves a picture of the window with its preview: a log given on the command line,
// "Keep color" on and the HTML format, as a player would set them.
//   preview_picture LOG PICTURE.png
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "fake_dialogs.h"
#include "gui.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: preview_picture LOG PICTURE.png\n");
    return 2;
  }
  FakeDialogs dialogs;
  vorlen::ui::GUI gui(dialogs);
  gui.resize(1250, 720);
  gui.show();
  if (!QTest::qWaitForWindowExposed(&gui)) return 1;
  gui.findChild<QPushButton*>(QStringLiteral("btn_keep_color"))->click();
  gui.findChild<QComboBox*>(QStringLiteral("cmb_format"))->setCurrentText(QStringLiteral("HTML"));
  gui.findChild<QLineEdit*>(QStringLiteral("ent_input"))->setText(QString::fromLocal8Bit(argv[1]));
  auto* counts = gui.findChild<QLabel*>(QStringLiteral("lbl_preview_counts"));
  if (!QTest::qWaitFor([counts] { return counts->text().contains(QStringLiteral("lines")); },
                       10000)) {
    std::fprintf(stderr, "the preview did not come\n");
    return 1;
  }
  QTest::qWait(300);  // the last paint
  if (!gui.grab().save(QString::fromLocal8Bit(argv[2]))) return 1;
  return 0;
}
