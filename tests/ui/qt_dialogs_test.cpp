// The real dialogs behind the seam: the error box and the file chooser's filters.
#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "qt_dialogs.h"
#include "ui_test_main.h"
#include "window_probe.h"

namespace {

using vorlen::ui::QtDialogs;

// Runs inspect on the modal dialog once it is open, then closes it. The checks come
// after the dialog returns, so that a failure cannot leave it open.
template <typename Dialog>
void when_open(std::function<void(Dialog*)> inspect) {
  QTimer::singleShot(0, qApp, [inspect] {
    Dialog* dialog = nullptr;
    const bool opened = QTest::qWaitFor([&] {
      dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      return dialog != nullptr;
    });
    if (!opened) return;  // the caller's checks then fail
    inspect(dialog);
    dialog->reject();
  });
}

}  // namespace

class QtDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void error_box_is_modal_with_the_error_icon() {
    QWidget parent;
    parent.show();
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    bool modal = false;
    when_open<QMessageBox>([&](QMessageBox* box) {
      icon = box->icon();
      title = box->windowTitle();
      text = box->text();
      modal = box->isModal();
    });
    QtDialogs().show_error(&parent, QStringLiteral("Error in files selection"),
                           QStringLiteral("Make sur"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(title, QStringLiteral("Error in files selection"));
    QCOMPARE(text, QStringLiteral("Make sur"));
    QVERIFY(modal);
  }

  // "All Files" lists every file, also a name without a dot.
  void file_chooser_offers_text_files_then_all_files() {
    QTemporaryDir dir;
    write_bytes(file_in(dir, QStringLiteral("log_Ann.txt")), "x");
    write_bytes(file_in(dir, QStringLiteral("README")), "x");
    QWidget parent;
    parent.show();
    QStringList filters;
    QString first_filter, directory;
    bool lists_readme = false;
    when_open<QFileDialog>([&](QFileDialog* dialog) {
      filters = dialog->nameFilters();
      first_filter = dialog->selectedNameFilter();
      directory = dialog->directory().absolutePath();
      dialog->selectNameFilter(QStringLiteral("All Files (*)"));
      auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
      if (!view) return;
      lists_readme = QTest::qWaitFor([&] {
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
          if (view->model()->index(row, 0, root).data() == QStringLiteral("README")) return true;
        }
        return false;
      });
    });
    const QString chosen = QtDialogs().open_file(
        &parent, dir.path(), QStringLiteral("Text Files (*.txt);;All Files (*)"));
    QVERIFY(chosen.isEmpty());  // closed without a choice
    QVERIFY(lists_readme);
    QCOMPARE(filters,
             (QStringList{QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)")}));
    QCOMPARE(first_filter, QStringLiteral("Text Files (*.txt)"));
    QCOMPARE(directory, QDir(dir.path()).absolutePath());
  }
};

VORLEN_UI_TEST(qt_dialogs_test, QtDialogsTest)
#include "qt_dialogs_test.moc"
