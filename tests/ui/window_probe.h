#pragma once

#include <QAccessible>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

#include "fake_dialogs.h"
#include "gui.h"

// A window on the offscreen platform with fake dialogs, and ways to read what the
// user would see in it.
struct TestWindow {
  FakeDialogs dialogs;
  std::unique_ptr<vorlen::ui::GUI> gui = std::make_unique<vorlen::ui::GUI>(dialogs);

  TestWindow() {
    gui->show();
    (void)QTest::qWaitForWindowExposed(gui.get());
  }

  template <typename T = QWidget>
  T* find(const QString& name) const {
    T* widget = gui->findChild<T*>(name);
    if (!widget) qFatal("no widget named %s", qPrintable(name));
    return widget;
  }
  QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
  QLineEdit* entry(const char* name) const { return find<QLineEdit>(QString::fromLatin1(name)); }
  void set_entry(const char* name, const QString& text) const { entry(name)->setText(text); }
  QString entry_text(const char* name) const { return entry(name)->text(); }
  void click(const QString& button_name) const {
    QTest::mouseClick(button(button_name), Qt::LeftButton);
  }
  // Waits until no run goes; false when one still goes after a minute.
  [[nodiscard]] bool finish_run() const {
    return QTest::qWaitFor([this] { return !gui->is_running(); }, 60000);
  }
  // Clicks a button that may start a run, and waits for its end.
  [[nodiscard]] bool click_and_finish(const QString& button_name) const {
    click(button_name);
    return finish_run();
  }

  // Clicks the tab that carries the text; false when there is none.
  bool click_tab(const QString& text) const {
    auto* notebook = find<QTabWidget>(QStringLiteral("ntb_file_selection"));
    for (int i = 0; i < notebook->count(); ++i) {
      if (notebook->tabText(i) != text) continue;
      QTabBar* bar = notebook->tabBar();
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
      return notebook->currentIndex() == i;
    }
    return false;
  }
};

// The date and time that start the lines of the sample logs.
inline const QByteArray ts = "2023/01/15 12:34:56 ";

// The title of the message box that refuses the files of a run.
inline const QString selection_title = QStringLiteral("Error in files selection");

// What a toggle button shows: its background colour and whether its edges make it
// look raised (light top-left, dark bottom-right) or sunken (the other way round).
struct ToggleLook {
  QColor background;
  bool raised;
};

inline ToggleLook read_look(QWidget* button) {
  const QImage image = button->grab().toImage();
  const int middle = image.height() / 2;
  const int left_edge = image.pixelColor(0, middle).lightness();
  const int right_edge = image.pixelColor(image.width() - 1, middle).lightness();
  return {image.pixelColor(3, 3), left_edge > right_edge};
}

inline bool accessible_checked(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face && face->state().checkable && face->state().checked;
}

inline QString accessible_name(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->text(QAccessible::Name) : QString();
}

// Row, column, row span and column span of a widget in its parent's grid.
inline QList<int> grid_cell(QWidget* widget) {
  auto* grid = qobject_cast<QGridLayout*>(widget->parentWidget()->layout());
  if (!grid) return {};
  const int index = grid->indexOf(widget);
  if (index < 0) return {};
  int row = 0, column = 0, row_span = 0, column_span = 0;
  grid->getItemPosition(index, &row, &column, &row_span, &column_span);
  return {row, column, row_span, column_span};
}

// A file of a test's folder, named as a user of the system types or a chooser gives
// it: with the separator "\" on Windows.
inline QString file_in(const QTemporaryDir& dir, const QString& relative) {
  return QDir::toNativeSeparators(dir.filePath(relative));
}

inline QByteArray read_bytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<cannot read>");
  return file.readAll();
}

// A file that the window wrote, with its line ends as LF. On Windows the window ends
// each line with CR LF: there a bare LF reads as "<LF without CR>", which no expected
// text holds.
inline QByteArray read_written(const QString& path) {
  const QByteArray bytes = read_bytes(path);
#ifdef _WIN32
  QByteArray lines;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const bool cr_of_crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    if (cr_of_crlf) continue;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
      lines += "<LF without CR>\n";
    } else {
      lines += bytes[i];
    }
  }
  return lines;
#else
  return bytes;
#endif
}

inline void write_bytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    qFatal("cannot write %s", qPrintable(path));
  }
}
