// Opens the window and runs until it is closed. The program reads no arguments of its own.
#include <QApplication>
#include <QIcon>

#include "gui.h"
#include "qt_dialogs.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vorlen-log-cleaner"));
  QApplication::setDesktopFileName(QStringLiteral("vorlen-log-cleaner"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vorlen-log-cleaner.svg")));
  vorlen::ui::QtDialogs dialogs;
  vorlen::ui::GUI gui(dialogs);
  gui.show();
  return QApplication::exec();
}
