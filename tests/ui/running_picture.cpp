// Saves a picture of the window during a long cleaning run: a generated log of about
// 80 MB in a temporary folder, cleaned with the settings at start; the picture is
// taken once the button shows how far the run has got.
//   running_picture PICTURE.png
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "picture_window.h"

namespace {

bool write_long_log(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QByteArray block;
  for (int i = 0; i < 1000; ++i) {
    block +=
        "2023/01/15 21:04:33 (SAY) * @{FFFF}Anna says: the caravan leaves at dawn, "
        "bring the maps and the lantern\n";
  }
  for (int i = 0; i < 800; ++i) {
    if (file.write(block) != block.size()) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: running_picture PICTURE.png\n");
    return 2;
  }
  QTemporaryDir dir;
  const QString log = dir.filePath(QStringLiteral("log_Anna_2023.txt"));
  if (!dir.isValid() || !write_long_log(log)) {
    std::fprintf(stderr, "cannot write the log in %s\n", qPrintable(dir.path()));
    return 1;
  }
  PictureWindow window;
  if (!window.show({1250, 720})) return 1;
  window.child<QLineEdit>("ent_input")->setText(log);
  window.child<QLineEdit>("ent_output")->setText(dir.filePath(QStringLiteral("cleaned.txt")));
  // The preview of the log first, as the player sees it before pressing "Process!".
  if (!window.wait_for_preview(QStringLiteral("lines"))) return 1;
  vorlen::ui::GUI& gui = window.gui;
  auto* process = window.child<QPushButton>("btn_process");
  process->click();
  // Some way into the run: the percentage is past its first steps.
  const bool going = QTest::qWaitFor(
      [process] {
        const QString text = process->text();
        return text.startsWith(QStringLiteral("Processing... ")) &&
               !text.startsWith(QStringLiteral("Processing... 0%")) &&
               !text.startsWith(QStringLiteral("Processing... 1%"));
      },
      20000);
  if (!going || !gui.is_running()) {
    std::fprintf(stderr, "the run was not seen going (button: %s)\n", qPrintable(process->text()));
    return 1;
  }
  const bool saved = gui.grab().save(QString::fromLocal8Bit(argv[1]));
  gui.cancel_run();
  if (!QTest::qWaitFor([&gui] { return !gui.is_running(); }, 20000)) return 1;
  return saved ? 0 : 1;
}
