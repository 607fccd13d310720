// Files dropped on the entries become paths, and Enter or Ctrl+Return starts the run
// of the tab that is shown.
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "ui_test_main.h"
#include "window_probe.h"

namespace {

// Drags the data over the entry and drops it there. True when the entry took it.
bool drop(QWidget* entry, const QMimeData& data) {
  // The centre of the entry, in its own coordinates; the enter and the drop use the same point.
  const QPoint inside(entry->width() / 2, entry->height() / 2);
  QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(entry, &enter);
  // A widget that refuses the drag enter gets no drop event from Qt, so the helper stops here as a
  // real drag would.
  if (!enter.isAccepted()) return false;
  QDropEvent dropped(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(entry, &dropped);
  return dropped.isAccepted();
}

// Drops URLs as a file manager does: the list of URLs and the same URLs as plain text.
bool drop_urls(QWidget* entry, const QList<QUrl>& urls) {
  // The events hold only a pointer to this object. sendEvent delivers before it returns, so the
  // data outlives both events.
  QMimeData data;
  data.setUrls(urls);
  QStringList text;
  for (const QUrl& url : urls) text << url.toString();
  // With the plain text there too, an entry that turns the URLs down could still insert them as
  // text. The refused rows check that it does not.
  data.setText(text.join(QLatin1Char('\n')));
  return drop(entry, data);
}

// Both files get this same line, which names nobody, so the name "Anna" can come only from a file
// name.
const QByteArray hello_log = "2023/01/15 12:34:56 (SAY) * You say: hello\n";

// A window and a folder holding logs/log_Anna_2023.txt, logs/notes.txt and an empty
// folder "archive".
struct DropWindow : TestWindow {
  // Each window has its own folder, removed with it, so data rows share no files.
  QTemporaryDir dir;

  DropWindow() {
    QDir(dir.path()).mkpath(QStringLiteral("logs"));
    QDir(dir.path()).mkpath(QStringLiteral("archive"));
    write_bytes(path(QStringLiteral("logs/log_Anna_2023.txt")), hello_log);
    write_bytes(path(QStringLiteral("logs/notes.txt")), hello_log);
  }
  // Also used for results that do not exist yet, such as single.txt.
  QString path(const QString& relative) const { return file_in(dir, relative); }
};

}  // namespace

// Qt Test runs each slot once for each row that the slot of the same name ending in _data adds,
// and each run builds its own window.
class EntryInputTest : public QObject {
  Q_OBJECT

 private slots:
  void dropped_files_become_paths_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("dropped");  // in the test folder; "http:" is a web address
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("charname");  // what the single-file name field then holds
    // The text the name field starts with. A row that expects it says the drop must leave the name
    // alone.
    const QString initial_name = QStringLiteral("Select input file to auto-fill");
    const QString log = QStringLiteral("logs/log_Anna_2023.txt");
    const QString notes = QStringLiteral("logs/notes.txt");
    QTest::newRow("log on the input fills the name")
        << "ent_input" << QStringList{log} << true << "Anna";
    QTest::newRow("log without a name keeps the name")
        << "ent_input" << QStringList{notes} << true << initial_name;
    QTest::newRow("file on the output")
        << "ent_output" << QStringList{notes} << true << initial_name;
    // One of these files has a name in it, yet the single-file name field must not change: only a
    // drop on ent_input may fill it.
    QTest::newRow("several files on the multi-file input")
        << "ent_input_multi" << QStringList{log, notes} << true << initial_name;
    QTest::newRow("folder on the multi-file output")
        << "ent_output_multi" << QStringList{QStringLiteral("archive")} << true << initial_name;
    QTest::newRow("folder on the organise input")
        << "ent_input_orgalogs" << QStringList{QStringLiteral("logs")} << true << initial_name;
    QTest::newRow("folder on the organise output")
        << "ent_output_orgalogs" << QStringList{QStringLiteral("archive")} << true << initial_name;
    // More files than the entry can hold are refused as a whole; the first one is not picked out.
    QTest::newRow("two files on the single-file input")
        << "ent_input" << QStringList{log, notes} << false << initial_name;
    QTest::newRow("file where a folder is wanted")
        << "ent_input_orgalogs" << QStringList{log} << false << initial_name;
    QTest::newRow("web address") << "ent_input" << QStringList{QStringLiteral("http:")} << false
                                 << initial_name;
  }
  // Drops the row's files on the entry, then checks three things: whether the drop was taken, what
  // the entry holds, and what became of the single-file name.
  void dropped_files_become_paths() {
    QFETCH(QString, entry);
    QFETCH(QStringList, dropped);
    QFETCH(bool, taken);
    QFETCH(QString, charname);
    DropWindow window;
    auto* line = window.find<QLineEdit>(entry);
    // Text to tell the outcomes apart: a taken drop must replace it, not add to it, and a refused
    // one must leave it as it is.
    line->setText(QStringLiteral("typed"));
    QList<QUrl> urls;
    QStringList paths;
    for (const QString& name : dropped) {
      const bool web = name == QStringLiteral("http:");
      // The web address ends in a log name, so taking it by mistake could show as the name Bob as
      // well as in the entry.
      urls << (web ? QUrl(QStringLiteral("http://example.org/log_Bob.txt"))
                   : QUrl::fromLocalFile(window.path(name)));
      // Added for the web address too, but not used there, because that row expects "typed".
      paths << window.path(name);
    }
    QCOMPARE(drop_urls(line, urls), taken);
    // Several paths are joined with semicolons in the order dropped: the log and the notes give
    // "<folder>/logs/log_Anna_2023.txt;<folder>/logs/notes.txt".
    QCOMPARE(line->text(), taken ? paths.join(QLatin1Char(';')) : QStringLiteral("typed"));
    QCOMPARE(window.entry_text("ent_charname"), charname);
  }

  // Plain text dragged from elsewhere is still inserted as text.
  void dropped_text_stays_text() {
    TestWindow window;
    auto* line = window.entry("ent_charname");
    // The field starts with its hint as real text, which would otherwise mix with the dropped
    // word.
    line->clear();
    QMimeData data;
    data.setText(QStringLiteral("Anna"));
    QVERIFY(drop(line, data));
    QCOMPARE(line->text(), QStringLiteral("Anna"));
  }

  // Qt::Key_Return is the main key and Qt::Key_Enter the one on the keypad, so the rows use both.
  // Without Ctrl the key is pressed only in entries; with Ctrl also on a toggle and a path button.
  void keys_start_the_run_of_the_tab_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("widget");  // where the key is pressed
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QString>("run");  // "single", "multi" or "organise"
    const QString single = QStringLiteral("Single file input/output");
    const QString multi = QStringLiteral("Multi file input/output");
    const QString organise = QStringLiteral("Organise logs");
    QTest::newRow("Enter in the input")
        << single << "ent_input" << int(Qt::Key_Return) << false << "single";
    QTest::newRow("keypad Enter in the name")
        << single << "ent_charname" << int(Qt::Key_Enter) << false << "single";
    QTest::newRow("Enter in the multi-file output")
        << multi << "ent_output_multi" << int(Qt::Key_Return) << false << "multi";
    QTest::newRow("Enter in the organise name")
        << organise << "ent_charname_orgalogs" << int(Qt::Key_Return) << false << "organise";
    QTest::newRow("Ctrl+Return in an entry")
        << single << "ent_output" << int(Qt::Key_Return) << true << "single";
    QTest::newRow("Ctrl+Return on a toggle")
        << multi << "btn_keep_color" << int(Qt::Key_Return) << true << "multi";
    QTest::newRow("Ctrl+Return on the organise input")
        << organise << "ent_input_orgalogs" << int(Qt::Key_Return) << true << "organise";
    QTest::newRow("Ctrl+Enter on a path button")
        << organise << "btn_output_orgalogs" << int(Qt::Key_Enter) << true << "organise";
  }
  // All three tabs are filled in with valid paths, so any of the runs could work. Which results
  // then exist tells which run the key started.
  void keys_start_the_run_of_the_tab() {
    QFETCH(QString, tab);
    QFETCH(QString, widget);
    QFETCH(int, key);
    QFETCH(bool, ctrl);
    QFETCH(QString, run);
    DropWindow window;
    QDir(window.dir.path()).mkpath(QStringLiteral("multi"));
    // Starts empty, so anything found in it later was put there by an organise run.
    QDir(window.dir.path()).mkpath(QStringLiteral("organised"));
    const QString log = window.path(QStringLiteral("logs/log_Anna_2023.txt"));
    window.set_entry("ent_input", log);
    window.set_entry("ent_output", window.path(QStringLiteral("single.txt")));
    window.set_entry("ent_input_multi", log);
    window.set_entry("ent_output_multi", window.path(QStringLiteral("multi")));
    window.set_entry("ent_input_orgalogs", window.path(QStringLiteral("logs")));
    window.set_entry("ent_output_orgalogs", window.path(QStringLiteral("organised")));
    QVERIFY(window.click_tab(tab));
    // Qt gives keyboard focus and window shortcuts to the active window only, so the key press has
    // to wait for activation.
    window.gui->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.gui.get()));
    QWidget* target = window.find(widget);
    target->setFocus();
    // Kept for the row that presses Ctrl+Return on btn_keep_color: the key must start the run
    // without switching the toggle.
    const bool color_before = window.gui->cleaning_options().keep_color;
    // The spies count clicks on the two run buttons, so a key that started a run twice would show
    // as 2.
    QSignalSpy process(window.button(QStringLiteral("btn_process")), &QPushButton::clicked);
    QSignalSpy organise(window.button(QStringLiteral("btn_organise")), &QPushButton::clicked);

    QTest::keyClick(target, Qt::Key(key), ctrl ? Qt::ControlModifier : Qt::NoModifier);
    // The results are looked at only once the run has ended.
    QVERIFY(window.finish_run());
    // The single and multi-file runs share btn_process, while organising has its own button. A
    // "multi" row thus expects 1 click here and 0 on btn_organise.
    QCOMPARE(process.size(), run == QStringLiteral("organise") ? 0 : 1);
    QCOMPARE(organise.size(), run == QStringLiteral("organise") ? 1 : 0);
    // Each result must exist for its own run and be missing for the others. For "multi",
    // single.txt is absent, multi/log_Anna_2023.txt is there and "organised" is still empty.
    QCOMPARE(QFile::exists(window.path(QStringLiteral("single.txt"))),
             run == QStringLiteral("single"));
    QCOMPARE(QFile::exists(window.path(QStringLiteral("multi/log_Anna_2023.txt"))),
             run == QStringLiteral("multi"));
    QCOMPARE(QDir(window.path(QStringLiteral("organised"))).isEmpty(),
             run != QStringLiteral("organise"));
    QCOMPARE(window.gui->cleaning_options().keep_color, color_before);
    QVERIFY(window.dialogs.errors.isEmpty());
  }
};

VORLEN_UI_TEST(entry_input_test, EntryInputTest)
#include "entry_input_test.moc"
