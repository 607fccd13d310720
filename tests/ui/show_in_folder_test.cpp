// "Show in folder" beside "Process!": opens the folder of the last output through the
// window's URL opener, and is disabled while there is no output to show.
#include <QDir>
#include <QGridLayout>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "ui_test_main.h"
#include "window_probe.h"

namespace {

// A window whose URL opener records the URLs and answers `opens`.
struct FolderWindow : TestWindow {
  QTemporaryDir dir;
  QList<QUrl> opened;
  bool opens = true;

  // The opener holds a pointer to this window and writes to its members, so a FolderWindow has to
  // stay where it was built. Only "in" and "out" are made here; "missing" stays absent, which the
  // failed run depends on.
  FolderWindow() {
    gui->set_url_opener([this](const QUrl& url) {
      opened << url;
      return opens;
    });
    QDir(dir.path()).mkpath(QStringLiteral("in"));
    QDir(dir.path()).mkpath(QStringLiteral("out"));
    write_bytes(path(QStringLiteral("in/log_Anna_2023.txt")),
                "2023/01/15 12:34:56 (SAY) * You say: hello\n");
  }
  QString path(const QString& relative) const { return file_in(dir, relative); }
  QPushButton* show() const { return button(QStringLiteral("btn_show_in_folder")); }
  // Cleans the log into output and waits for the run's end.
  [[nodiscard]] bool clean_into(const QString& output) {
    // The output goes into the entry exactly as given, so a relative path stays relative. True
    // means only that the run ended: the run into the missing folder returns true as well, so
    // callers look at the dialogs or the button for its success.
    set_entry("ent_input", path(QStringLiteral("in/log_Anna_2023.txt")));
    set_entry("ent_output", output);
    return click_and_finish(QStringLiteral("btn_process"));
  }
};

}  // namespace

class ShowInFolderTest : public QObject {
  Q_OBJECT

 private slots:
  void sits_below_the_end_of_process() {
    FolderWindow window;
    QPushButton* process = window.button(QStringLiteral("btn_process"));
    QCOMPARE(window.show()->text(), QStringLiteral("Show in folder"));
    QCOMPARE(window.show()->parentWidget(), process->parentWidget());
    QCOMPARE(grid_cell(window.show()), (QList<int>{21, 0, 1, 2}));
    // Equal right edges and less than half the width together place the button under the right end
    // of "Process!".
    QCOMPARE(window.show()->geometry().right(), process->geometry().right());
    QVERIFY(window.show()->width() < process->width() / 2);
    QVERIFY(!window.show()->isEnabled());
  }

  void opens_the_folder_of_the_last_output() {
    FolderWindow window;
    QVERIFY(window.clean_into(window.path(QStringLiteral("out/clean.txt"))));
    QVERIFY(window.show()->isEnabled());
    window.click(QStringLiteral("btn_show_in_folder"));
    QCOMPARE(window.opened, QList<QUrl>{QUrl::fromLocalFile(window.path(QStringLiteral("out")))});
    QVERIFY(window.dialogs.errors.isEmpty());
  }

  void a_relative_output_opens_its_folder_below_the_working_directory() {
    FolderWindow window;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(window.dir.path()));
    QVERIFY(window.clean_into(QStringLiteral("out/clean.txt")));
    // The working directory is put back before the click, so the folder must have been resolved
    // earlier. Resolving "out/clean.txt" only at the click would give a folder below the old
    // directory, and the comparison would fail.
    QVERIFY(QDir::setCurrent(before));
    window.click(QStringLiteral("btn_show_in_folder"));
    QCOMPARE(window.opened, QList<QUrl>{QUrl::fromLocalFile(window.path(QStringLiteral("out")))});
  }

  void a_failed_run_leaves_nothing_to_show() {
    FolderWindow window;
    QVERIFY(window.clean_into(window.path(QStringLiteral("out/clean.txt"))));
    // The first run gave the button a folder to show. This one fails in the same window, which
    // proves that a failure also clears the earlier output instead of leaving its folder on offer.
    QVERIFY(window.clean_into(window.path(QStringLiteral("missing/clean.txt"))));
    QCOMPARE(window.dialogs.errors.size(), 1);
    QVERIFY(!window.show()->isEnabled());
    QTest::mouseClick(window.show(), Qt::LeftButton);
    QVERIFY(window.opened.isEmpty());
  }

  void multi_file_run_shows_its_output_folder() {
    FolderWindow window;
    QVERIFY(window.click_tab(QStringLiteral("Multi file input/output")));
    window.set_entry("ent_input_multi", window.path(QStringLiteral("in/log_Anna_2023.txt")));
    // Here the output entry is itself a folder, so the expected URL is that folder and not its
    // parent, unlike "out/clean.txt" on the single-file tab.
    window.set_entry("ent_output_multi", window.path(QStringLiteral("out")));
    QVERIFY(window.click_and_finish(QStringLiteral("btn_process")));
    window.click(QStringLiteral("btn_show_in_folder"));
    QCOMPARE(window.opened, QList<QUrl>{QUrl::fromLocalFile(window.path(QStringLiteral("out")))});
  }

  void a_folder_no_program_opens_is_reported() {
    FolderWindow window;
    window.opens = false;
    QVERIFY(window.clean_into(window.path(QStringLiteral("out/clean.txt"))));
    window.click(QStringLiteral("btn_show_in_folder"));
    // The opener records the URL before it answers false, so one entry shows that the folder was
    // tried once, and the one error comes from the refusal.
    QCOMPARE(window.opened.size(), 1);
    QCOMPARE(window.dialogs.errors.size(), 1);
    QVERIFY(window.dialogs.errors[0].message.contains(window.path(QStringLiteral("out"))));
  }
};

VORLEN_UI_TEST(show_in_folder_test, ShowInFolderTest)
#include "show_in_folder_test.moc"
