#pragma once

// What the programs that draw the window into pictures share: the window shown at a
// size, its widgets by name, a wait for the preview, and the picture saved.
#include <QLabel>
#include <QSize>
#include <QTest>
#include <QWidget>
#include <cstdio>

#include "fake_dialogs.h"
#include "gui.h"

struct PictureWindow {
  FakeDialogs dialogs;
  vorlen::ui::GUI gui{dialogs};

  // Shows the window at that size; false when it never appears.
  bool show(QSize size) {
    gui.resize(size);
    gui.show();
    return QTest::qWaitForWindowExposed(&gui);
  }

  template <typename T>
  T* child(const char* name) const {
    return gui.findChild<T*>(QString::fromLatin1(name));
  }

  // Waits until the preview's heading holds word; says so when it does not.
  bool wait_for_preview(const QString& word) const {
    auto* counts = child<QLabel>("lbl_preview_counts");
    if (QTest::qWaitFor([&] { return counts->text().contains(word); }, 10000)) return true;
    std::fprintf(stderr, "the preview did not come\n");
    return false;
  }

  // Saves the window as it is, once the last paint is done.
  bool save(const char* picture) {
    QTest::qWait(300);
    return gui.grab().save(QString::fromLocal8Bit(picture));
  }
};
