// The path buttons: the chooser each opens, where it opens, and what a choice or a
// cancel leaves in the entries.
#include <QLineEdit>
#include <QtTest>

#include "path_text.h"
#include "ui_test_main.h"
#include "window_probe.h"

namespace {

using vorlen::ui::directory_part;

// Presses the window's real path buttons while a fake set of dialogs stands in for the choosers. A
// test first fills an entry, then gives the fake its answer, then clicks; the fake records what
// was asked for, and the entry shows what came back. One table of buttons feeds both the choice
// and the cancel tests, so a row added there is checked both ways. The last table calls
// directory_part directly, with no window.
const QString filter = QStringLiteral("Text Files (*.txt);;All Files (*)");

// Must run before the click, since the chooser is answered while the click is handled. Both
// open_file and save_file fall through to file_answer.
void answer(FakeDialogs& dialogs, const QString& kind, const QString& choice) {
  if (kind == QStringLiteral("open_files")) {
    // Splitting an empty string would give a list holding one empty path, not an empty list.
    // "/new/a.txt;/new/b" becomes two paths.
    dialogs.files_answer = choice.isEmpty() ? QStringList() : choice.split(QLatin1Char(';'));
  } else if (kind == QStringLiteral("choose_directory")) {
    dialogs.directory_answer = choice;
  } else {
    dialogs.file_answer = choice;
  }
}

// The cancel test fetches only button, entry and before, but the columns must match what both
// tests fetch by name.
void add_chooser_rows() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("before");     // the entry's text before the press
  QTest::addColumn<QString>("directory");  // where the chooser opens
  QTest::addColumn<QString>("choice");
  QTest::newRow("input file") << "btn_input"
                              << "ent_input"
                              << "open_file"
                              << "/logs/old/a.txt"
                              << "/logs/old"
                              << "/logs/new/b.txt";
  // The choice has no extension, and the entry must show it exactly so, with nothing appended.
  QTest::newRow("output file") << "btn_output"
                               << "ent_output"
                               << "save_file"
                               << "/out/clean.txt"
                               << "/out"
                               << "/out/other";
  // With several paths in the entry the chooser opens in the folder of the first, /first and not
  // /second.
  QTest::newRow("input files") << "btn_input_multi"
                               << "ent_input_multi"
                               << "open_files"
                               << "/first/x.txt;/second/y.txt"
                               << "/first"
                               << "/new/a.txt;/new/b";
  // A directory entry is itself the place to open: /out/dir, not its parent /out as for a file.
  QTest::newRow("output directory") << "btn_output_multi"
                                    << "ent_output_multi"
                                    << "choose_directory"
                                    << "/out/dir"
                                    << "/out/dir"
                                    << "/chosen";
  QTest::newRow("input directory") << "btn_input_orgalogs"
                                   << "ent_input_orgalogs"
                                   << "choose_directory"
                                   << "/in/logs"
                                   << "/in/logs"
                                   << "/chosen";
  // An empty entry asks for an empty directory; the window must not put a folder of its own in the
  // request.
  QTest::newRow("empty output directory") << "btn_output_orgalogs"
                                          << "ent_output_orgalogs"
                                          << "choose_directory"
                                          << ""
                                          << ""
                                          << "/chosen";
}

}  // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data, so the two names
// must stay in step.
class PathChoosersTest : public QObject {
  Q_OBJECT

 private slots:
  void choice_fills_the_entry_data() { add_chooser_rows(); }
  void choice_fills_the_entry() {
    QFETCH(QString, button);
    QFETCH(QString, entry);
    QFETCH(QString, kind);
    QFETCH(QString, before);
    QFETCH(QString, directory);
    QFETCH(QString, choice);
    TestWindow window;
    // In each row this text differs from the choice, so the final comparison proves that the entry
    // was replaced.
    window.find<QLineEdit>(entry)->setText(before);
    answer(window.dialogs, kind, choice);
    QTest::mouseClick(window.button(button), Qt::LeftButton);
    // A failed QCOMPARE returns from the test, so requests[0] below is not reached when the list
    // is empty.
    QCOMPARE(window.dialogs.requests.size(), 1);
    const FakeDialogs::Request& request = window.dialogs.requests[0];
    QCOMPARE(request.kind, kind);
    QCOMPARE(request.directory, directory);
    // Choosing a directory carries no filter; the other three kinds must all carry the same one.
    QCOMPARE(request.filter, kind == QStringLiteral("choose_directory") ? QString() : filter);
    // For several files this also checks the joining: the list goes back into the entry with
    // semicolons and no spaces.
    QCOMPARE(window.find<QLineEdit>(entry)->text(), choice);
  }

  void cancel_changes_nothing_data() { add_chooser_rows(); }
  void cancel_changes_nothing() {
    QFETCH(QString, button);
    QFETCH(QString, entry);
    QFETCH(QString, before);
    TestWindow window;
    window.find<QLineEdit>(entry)->setText(before);
    // Choosing an input can rewrite the character name, so a cancel has to leave this entry alone
    // too.
    auto* charname = window.find<QLineEdit>(QStringLiteral("ent_charname"));
    charname->setText(QStringLiteral("Anna"));
    QTest::mouseClick(window.button(button), Qt::LeftButton);  // every answer is empty
    // Shows that the chooser did open; without it a dead button would pass as a cancel.
    QCOMPARE(window.dialogs.requests.size(), 1);
    QCOMPARE(window.find<QLineEdit>(entry)->text(), before);
    QCOMPARE(charname->text(), QStringLiteral("Anna"));
  }

  // The expected name is what follows "log_" in the file name, up to the next underscore or dot:
  // log_Bren.txt gives Bren.
  void chosen_input_fills_the_name_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("name");
    QTest::newRow("name then date") << "/logs/chat_log_Anna_2023-01-15.txt"
                                    << "Anna";
    QTest::newRow("name then extension") << "/logs/log_Bren.txt"
                                         << "Bren";
    QTest::newRow("accented name")
        << QStringLiteral("/logs/log_\u00c9lo\u00efse_1.txt") << QStringLiteral("\u00c9lo\u00efse");
    // "log_" is found here, but the next underscore follows at once, so the name is cleared. That
    // differs from the rows below, where no "log_" is found and the typed name stays.
    QTest::newRow("empty name") << "/logs/log__2023.txt"
                                << "";
    QTest::newRow("no log_ keeps the name") << "/logs/notes.txt"
                                            << "Typed";
    QTest::newRow("upper-case LOG_ keeps the name") << "/logs/LOG_Cid.txt"
                                                    << "Typed";
    QTest::newRow("log_ only in the folder keeps the name") << "/log_Dan/notes.txt"
                                                            << "Typed";
  }
  void chosen_input_fills_the_name() {
    QFETCH(QString, chosen);
    QFETCH(QString, name);
    TestWindow window;
    auto* charname = window.find<QLineEdit>(QStringLiteral("ent_charname"));
    // A name that no path contains, so that a kept name can be told from one taken from the file.
    charname->setText(QStringLiteral("Typed"));
    window.dialogs.file_answer = chosen;
    QTest::mouseClick(window.button(QStringLiteral("btn_input")), Qt::LeftButton);
    QCOMPARE(window.find<QLineEdit>(QStringLiteral("ent_input"))->text(), chosen);
    QCOMPARE(charname->text(), name);
  }

  void directory_part_of_a_path_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("directory");
    QTest::newRow("file in folder") << "/a/b/c.txt"
                                    << "/a/b";
    QTest::newRow("doubled separator") << "/a/b//c.txt"
                                       << "/a/b";
    QTest::newRow("file in root") << "/c.txt"
                                  << "/";
    QTest::newRow("trailing separator") << "/a/b/"
                                        << "/a/b";
    QTest::newRow("bare name") << "c.txt"
                               << "";
    QTest::newRow("relative") << "logs/c.txt"
                              << "logs";
    QTest::newRow("empty") << ""
                           << "";
    // Nothing but separators: stripping them would leave an empty path, so the text stays whole.
    QTest::newRow("root only") << "//"
                               << "//";
    QTest::newRow("relative, doubled separator") << "logs//c.txt"
                                                 << "logs";
    // The file's first character takes two UTF-16 units in a QString, so a cut that miscounts
    // units would show here.
    QTest::newRow("non-ASCII folder")
        << QString::fromUtf8("/\u00c9lise/\U00010437.txt") << QString::fromUtf8("/\u00c9lise");
#ifdef _WIN32
    // On Windows "C:" alone means the current folder of that drive, so the root has to keep its
    // backslash.
    QTest::newRow("drive root keeps its separator") << "C:\\c.txt"
                                                    << "C:\\";
    QTest::newRow("backslashes") << "C:\\logs\\c.txt"
                                 << "C:\\logs";
    QTest::newRow("drive root alone") << "C:\\"
                                      << "C:\\";
    QTest::newRow("share") << "\\\\server\\share\\c.txt"
                           << "\\\\server\\share";
#endif
  }
  void directory_part_of_a_path() {
    QFETCH(QString, path);
    QFETCH(QString, directory);
    QCOMPARE(directory_part(path), directory);
  }
};

VORLEN_UI_TEST(path_choosers_test, PathChoosersTest)
#include "path_choosers_test.moc"
