// "Process!" on the single-file tab: the cleaned file, the counts on the button, the
// box for a missing path and the box for a file that cannot be read or written.
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "ui_test_main.h"
#include "window_probe.h"

namespace {

// One line for each case the selections tell apart. With the initial selection the TELL and XP
// lines drop out, which leaves 3 of 5. The line ends are CRLF, while the expected outputs below
// are written with a bare \n.
const QByteArray crlf_log = ts + "(SAY) * You say: hello\r\n" +        //
                            ts + "(TELL) * Ann tells you: psst\r\n" +  //
                            ts + "(SAY/EMT) * You wave.\r\n" +         //
                            ts + "(SYSTEM/XP) * You gain 10 XP\r\n" +  //
                            ts + "(SYSTEM/ZON) * You enter Vorlen\r\n";

// Compared whole with the box's message, so it has to match the window's text letter for letter.
const QString selection_message = QStringLiteral(
    "Error with input/output files. Make sur the input/output files or directories are set and "
    "exist");

struct RunWindow : TestWindow {
  QTemporaryDir dir;
  QString input = file_in(dir, QStringLiteral("log_bob_2023.txt"));

  RunWindow() { write_bytes(input, crlf_log); }

  QPushButton* process() { return button(QStringLiteral("btn_process")); }
  // Presses "Process!" and waits for the run's end.
  [[nodiscard]] bool press_process() {
    // True means that the wait ended, not that a file was written: the tests of missing paths and
    // failed writes get true too, and then read the dialogs.
    QTest::mouseClick(process(), Qt::LeftButton);
    return finish_run();
  }
};

}  // namespace

class SingleFileRunTest : public QObject {
  Q_OBJECT

 private slots:
  // The selections and the name on screen reach the cleaning.
  void process_cleans_the_file_and_shows_the_counts_data() {
    // QtTest runs the slot of the same name without "_data" once for each row. Cells are streamed
    // in the order of these columns, and QFETCH finds them by column name, so both must change
    // together.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("charname");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("status");
    QTest::newRow("initial selection")
        << QStringList() << QString() << QByteArray("You say: hello\nYou wave.\nYou enter Vorlen\n")
        << "Processing done! (3 lines kept out of 5 original lines)";
    // A click flips a toggle. TELL and XP start switched off, so one click on each brings their
    // lines back, and all 5 are kept.
    QTest::newRow("TELL and XP switched on")
        << QStringList{QStringLiteral("btn_chan_toggle_TELL"), QStringLiteral("btn_sys_toggle_XP")}
        << QString()
        << QByteArray(
               "You say: hello\nAnn tells you: psst\nYou wave.\nYou gain 10 XP\nYou enter "
               "Vorlen\n")
        << "Processing done! (5 lines kept out of 5 original lines)";
    // Switching SYSTEM off also drops the ZON line that the initial selection keeps, so 3 lines
    // become 2. Each kept line starts with its timestamp again.
    QTest::newRow("SYSTEM off, timestamp kept")
        << QStringList{QStringLiteral("btn_chan_toggle_SYSTEM"),
                       QStringLiteral("btn_keep_timestamp")}
        << QString() << (ts + "You say: hello\n" + ts + "You wave.\n")
        << "Processing done! (2 lines kept out of 5 original lines)";
    // The name is typed as "bob" and comes out as "Bob". Only the SAY and emote lines change: the
    // SYSTEM line keeps its "You", and the verbs stay as they were.
    QTest::newRow("name replaces You")
        << QStringList{QStringLiteral("btn_replace_charname")} << QStringLiteral("bob")
        << QByteArray("Bob say: hello\nBob wave.\nYou enter Vorlen\n")
        << "Processing done! (3 lines kept out of 5 original lines)";
  }
  void process_cleans_the_file_and_shows_the_counts() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, charname);
    QFETCH(QByteArray, expected);
    QFETCH(QString, status);
    RunWindow window;
    const QString output = file_in(window.dir, QStringLiteral("out.txt"));
    window.set_entry("ent_input", window.input);
    window.set_entry("ent_output", output);
    // Rows without a name leave the entry as the window set it up.
    if (!charname.isEmpty()) window.set_entry("ent_charname", charname);
    for (const QString& name : clicks) QTest::mouseClick(window.button(name), Qt::LeftButton);
    QVERIFY(window.press_process());
    QCOMPARE(read_written(output), expected);
    QCOMPARE(window.process()->text(), status);
    QVERIFY(window.dialogs.errors.isEmpty());
    // The input is read back as raw bytes, so a changed line end would show up as well as a
    // changed word.
    QCOMPARE(read_bytes(window.input), crlf_log);
  }

  void missing_input_shows_the_selection_error_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("empty") << QString();
    QTest::newRow("only spaces") << QStringLiteral("   ");
    QTest::newRow("no such file") << QStringLiteral("no-such-log.txt");
  }
  void missing_input_shows_the_selection_error() {
    QFETCH(QString, input);
    RunWindow window;
    const QString output = file_in(window.dir, QStringLiteral("out.txt"));
    // Empty and blank inputs must reach the entry untouched, because joining them to the folder
    // would turn them into a path. Only a real name, such as "no-such-log.txt", is put below the
    // test folder.
    window.set_entry("ent_input", input.isEmpty() || input.startsWith(QLatin1Char(' '))
                                      ? input
                                      : file_in(window.dir, input));
    window.set_entry("ent_output", output);
    QVERIFY(window.press_process());
    QCOMPARE(window.dialogs.errors.size(), 1);
    QCOMPARE(window.dialogs.errors[0].title, selection_title);
    QCOMPARE(window.dialogs.errors[0].message, selection_message);
    QCOMPARE(window.process()->text(), QStringLiteral("Process!"));
    QVERIFY(!QFile::exists(output));
  }

  // The check asks only whether the path exists, so a directory passes. An input that is a
  // directory is therefore refused later, by the run itself, as the first row of the failures test
  // shows.
  void path_check_passes_files_and_directories() {
    RunWindow window;
    auto* entry = window.find<QLineEdit>(QStringLiteral("ent_input"));
    entry->setText(window.input);
    QVERIFY(window.gui->check_path_exists(entry));
    entry->setText(window.dir.path());
    QVERIFY(window.gui->check_path_exists(entry));
    QVERIFY(window.dialogs.errors.isEmpty());
  }

  // A file that cannot be read or written: a box that names it and says why, no
  // "Processing done!" on the button (not even an earlier run's), the log untouched.
  void failures_show_the_file_and_the_reason_data() {
    QTest::addColumn<QString>("input");   // relative to the test folder; "" is the log
    QTest::addColumn<QString>("output");  // relative to the test folder, or absolute
    QTest::addColumn<QString>("named");   // the file the message names
    QTest::addColumn<QString>("reason");  // words of the reason
    QTest::newRow("input is a directory") << "sub"
                                          << "out.txt"
                                          << "sub"
                                          << "directory";
    // An empty input cell already stands for the log, so an output left blank needs its own
    // marker, "<empty>", which the test turns into an empty entry.
    QTest::newRow("output not set") << ""
                                    << "<empty>"
                                    << "(no file name given)"
                                    << "cannot";
    // The system's own words for the reason: Windows opens no directory for writing.
#ifdef _WIN32
    const char* missing_reason = "Path not found";
    const char* directory_reason = "Access denied";
#else
    const char* missing_reason = "No such file or directory";
    // Only a part of the system's message, as the test looks for the reason anywhere in the box's
    // text.
    const char* directory_reason = "directory";
#endif
    QTest::newRow("output folder missing") << ""
                                           << "missing/out.txt"
                                           << "missing/out.txt" << missing_reason;
    QTest::newRow("output is a directory") << ""
                                           << "sub"
                                           << "sub" << directory_reason;
    // The leading "./" spells the log's name differently from the input entry. The named column
    // repeats that spelling, since the box is expected to name the output as it was given.
    QTest::newRow("output is the input") << ""
                                         << "./log_bob_2023.txt"
                                         << "./log_bob_2023.txt"
                                         << "input file itself";
#ifndef _WIN32  // a device that is always full: Windows has none
    // Writing to /dev/full fails with the error of a full disk, so the row needs no disk that is
    // really full. Being absolute, the path is not put below the test folder.
    QTest::newRow("disk full") << ""
                               << "/dev/full"
                               << "/dev/full"
                               << "No space left on device";
#endif
  }
  void failures_show_the_file_and_the_reason() {
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, named);
    QFETCH(QString, reason);
    RunWindow window;
    QVERIFY(QDir(window.dir.path()).mkdir(QStringLiteral("sub")));
    const auto in_dir = [&](const QString& path) {
      return path.startsWith(QLatin1Char('/')) ? path : file_in(window.dir, path);
    };
    // This first run has to succeed. Without its "Processing done!" on the button, the last check
    // on the text would pass even if a failure never cleared an old status.
    window.set_entry("ent_input", window.input);
    window.set_entry("ent_output", file_in(window.dir, QStringLiteral("first.txt")));
    QVERIFY(window.press_process());  // leaves "Processing done!" on the button
    QVERIFY(window.process()->text().startsWith(QStringLiteral("Processing done!")));

    window.set_entry("ent_input", input.isEmpty() ? window.input : in_dir(input));
    window.set_entry("ent_output",
                     output == QStringLiteral("<empty>") ? QString() : in_dir(output));
    QVERIFY(window.press_process());
    // The list collects errors from both runs, so a size of 1 also shows that the first run
    // reported none.
    QCOMPARE(window.dialogs.errors.size(), 1);
    const FakeDialogs::Error& error = window.dialogs.errors[0];
    QCOMPARE(error.title, QStringLiteral("Error while processing"));
    // A name in parentheses is wording and not a path, so it is looked for as it stands.
    // "missing/out.txt" is looked for with the test folder in front.
    QVERIFY2(error.message.contains(named.startsWith(QLatin1Char('(')) ? named : in_dir(named)),
             qPrintable(error.message));
    QVERIFY2(error.message.contains(reason), qPrintable(error.message));
    QVERIFY(!window.process()->text().contains(QStringLiteral("Processing done!")));
    QCOMPARE(read_bytes(window.input), crlf_log);
  }

  // A raw chat log as output (the two paths swapped, say) is replaced only when the
  // user says Yes to the question; No, the default, leaves it and the status as they were.
  // The question names the output as typed, letters beyond ASCII included.
  void raw_log_output_is_replaced_only_after_yes_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("name");
    QTest::newRow("No") << false << QStringLiteral("log_ann.txt");
    QTest::newRow("Yes") << true << QStringLiteral("log_ann.txt");
    QTest::newRow("No, a name beyond ASCII")
        << false << QStringLiteral("log_Zo\u00eb_\u03a9mega.txt");
  }
  void raw_log_output_is_replaced_only_after_yes() {
    QFETCH(bool, answer);
    QFETCH(QString, name);
    RunWindow window;
    const QString other_log = file_in(window.dir, name);
    write_bytes(other_log, crlf_log);
    // Set before the press, because the question comes up while the run is going and is answered
    // from this value.
    window.dialogs.question_answer = answer;
    window.set_entry("ent_input", window.input);
    window.set_entry("ent_output", other_log);
    const QString status_before = window.process()->text();
    QVERIFY(window.press_process());
    QCOMPARE(window.dialogs.questions.size(), 1);
    QCOMPARE(
        window.dialogs.questions[0].message,
        other_log + QStringLiteral(" looks like a chat log. Replace it with the cleaned text?"));
    QVERIFY(window.dialogs.errors.isEmpty());
    if (answer) {
      // Yes gives the same three lines as the initial selection does elsewhere, so the answer
      // decides only whether the file is replaced, not what is written.
      QCOMPARE(read_written(other_log),
               QByteArray("You say: hello\nYou wave.\nYou enter Vorlen\n"));
    } else {
      QCOMPARE(read_bytes(other_log), crlf_log);
      QCOMPARE(window.process()->text(), status_before);
    }
    // The two files are the input and the other log. Hidden files count too, so a temporary file
    // left behind after either answer would make a third.
    QCOMPARE(QDir(window.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
  }

  // Whatever goes wrong inside a run, even the memory running out, ends in the
  // processing box naming the file, not in an abort.
  void exception_inside_a_run_ends_in_a_box() {
    RunWindow window;
    const QString other_log = file_in(window.dir, QStringLiteral("log_ann.txt"));
    write_bytes(other_log, crlf_log);
    // The question serves as the place to throw from inside a run. It is asked only because the
    // output already holds a raw chat log, so writing that file first is part of the setup.
    window.dialogs.question_throws = true;
    window.set_entry("ent_input", window.input);
    window.set_entry("ent_output", other_log);
    QVERIFY(window.press_process());
    QCOMPARE(window.dialogs.errors.size(), 1);
    QCOMPARE(window.dialogs.errors[0].title, QStringLiteral("Error while processing"));
    // The box names the input here, although the exception came up over a question about the
    // output.
    QVERIFY2(window.dialogs.errors[0].message.contains(window.input),
             qPrintable(window.dialogs.errors[0].message));
    QVERIFY2(window.dialogs.errors[0].message.contains(QStringLiteral("not enough memory")),
             qPrintable(window.dialogs.errors[0].message));
    // The exception strikes before an answer is given, so the output must still hold its old
    // bytes.
    QCOMPARE(read_bytes(other_log), crlf_log);
  }
};

VORLEN_UI_TEST(single_file_run_test, SingleFileRunTest)
#include "single_file_run_test.moc"
