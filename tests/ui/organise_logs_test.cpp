// "Organise!": the logs below the input folder filed into day files and manual-check
// files, the name field after a run, and the boxes for what the run refused, skipped
// or could not write.
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QUrl>
#include <QtTest>

#include "organise/organise_manifest.h"
#include "path_text.h"
#include "ui_test_main.h"
#include "window_probe.h"

namespace {

using vorlen::ui::path_from_text;

using Files = QMap<QString, QByteArray>;  // path under the output folder -> bytes

const QString refused_title = QStringLiteral("Organising refused");
const QString stopped_title = QStringLiteral("Error while organising");
const QString skipped_title = QStringLiteral("Files skipped while organising");

const QByteArray bob_log =
    "undated first\n"
    "2023/01/15 12:00:00 (SAY) * a\n"
    "continued\n"
    "2023/01/16 08:00:00 (SAY) * b\n";
const QByteArray ann_log = "2023/02/01 09:00:00 (SAY) * c";  // no line end

// A window with an "in" folder holding bob's log and, one level down, Ann's, and an
// empty "out" folder, both in the organise tab's entries.
struct OrganiseWindow : TestWindow {
  QTemporaryDir dir;

  OrganiseWindow() {
    QDir(dir.path()).mkpath(QStringLiteral("in/sub"));
    QDir(dir.path()).mkpath(QStringLiteral("out"));
    write_bytes(path(QStringLiteral("in/log_bob_2023.txt")), bob_log);
    write_bytes(path(QStringLiteral("in/sub/log_Ann_2023.txt")), ann_log);
    set_entry("ent_input_orgalogs", path(QStringLiteral("in")));
    set_entry("ent_output_orgalogs", path(QStringLiteral("out")));
  }

  QString path(const QString& relative) const { return file_in(dir, relative); }
  // Appends to bob's log what the game writes between two runs (bob_more).
  void grow_bob_log() const;
  // Presses "Organise!" and waits for the run's end.
  [[nodiscard]] bool organise() { return click_and_finish(QStringLiteral("btn_organise")); }

  // Every file of the test folder, the logs and the archive with the organiser's
  // record, with its bytes: what a refused run must leave as it was.
  Files every_file() const {
    Files files;
    QDirIterator it(dir.path(), QDir::Files | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      files.insert(QDir(dir.path()).relativeFilePath(file), read_bytes(file));
    }
    return files;
  }

  // Every file below the output folder with its bytes, but the organiser's record of
  // what it filed.
  Files output_files() const {
    Files files;
    const QDir out(path(QStringLiteral("out")));
    QDirIterator it(out.path(), QDir::Files | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      if (it.fileName().toStdString() == vorlen::manifest_name) continue;
      files.insert(out.relativeFilePath(file), read_written(file));
    }
    return files;
  }
};

// What the first run over the window's tree writes.
const Files first_run_files = {
    {QStringLiteral("log_bob_manual_check.log"), "undated first\n"},
    {QStringLiteral("bob/2023/01/log_bob_2023_01_15.log"),
     "2023/01/15 12:00:00 (SAY) * a\ncontinued\n"},
    {QStringLiteral("bob/2023/01/log_bob_2023_01_16.log"), "2023/01/16 08:00:00 (SAY) * b\n"},
    {QStringLiteral("log_ann_manual_check.log"), ""},
    {QStringLiteral("ann/2023/02/log_ann_2023_02_01.log"), ann_log},
};

// The same files with "_1" before ".log".
Files with_counter(const Files& files, int counter) {
  Files renamed;
  for (auto it = files.begin(); it != files.end(); ++it) {
    QString name = it.key();
    name.insert(name.size() - 4, QStringLiteral("_%1").arg(counter));
    renamed.insert(name, it.value());
  }
  return renamed;
}

// What the game appends to bob's log between two runs, and the files one run over the
// grown tree writes.
const QByteArray bob_more = "2023/01/16 09:00:00 (SAY) * more\n2023/01/17 10:00:00 (SAY) * next\n";
void OrganiseWindow::grow_bob_log() const {
  QFile bob(path(QStringLiteral("in/log_bob_2023.txt")));
  if (!bob.open(QIODevice::Append) || bob.write(bob_more) != bob_more.size()) {
    qFatal("cannot append to bob's log");
  }
}

Files grown_run_files() {
  Files files = first_run_files;
  files[QStringLiteral("bob/2023/01/log_bob_2023_01_16.log")] +=
      "2023/01/16 09:00:00 (SAY) * more\n";
  files[QStringLiteral("bob/2023/01/log_bob_2023_01_17.log")] =
      "2023/01/17 10:00:00 (SAY) * next\n";
  return files;
}

}  // namespace

class OrganiseLogsTest : public QObject {
  Q_OBJECT

 private slots:
  void files_the_tree_into_day_files_and_manual_check_files() {
    OrganiseWindow window;
    QVERIFY(window.organise());
    QVERIFY(window.dialogs.errors.isEmpty());
    QCOMPARE(window.output_files(), first_run_files);
    // The subfolder is visited after the files beside it: Ann's name is the last one.
    QCOMPARE(window.entry_text("ent_charname_orgalogs"), QStringLiteral("Ann"));
  }

  // One message says what was done; its button opens the output folder.
  void success_message_says_what_was_done_data() {
    QTest::addColumn<bool>("open_folder");
    QTest::newRow("OK") << false;
    QTest::newRow("Open output folder") << true;
  }
  void success_message_says_what_was_done() {
    QFETCH(bool, open_folder);
    OrganiseWindow window;
    QList<QUrl> opened;
    window.gui->set_url_opener([&opened](const QUrl& url) {
      opened << url;
      return true;
    });
    window.dialogs.done_answer = open_folder;
    QVERIFY(window.organise());
    QCOMPARE(window.dialogs.dones.size(), 1);
    QCOMPARE(window.dialogs.dones[0].title, QStringLiteral("Logs organised"));
    QCOMPARE(window.dialogs.dones[0].message,
             QStringLiteral("Organised 2 files, 5 lines into 3 day files for bob, ann"));
    QCOMPARE(window.dialogs.done_actions, QStringList{QStringLiteral("Open output folder")});
    QCOMPARE(opened, open_folder
                         ? QList<QUrl>{QUrl::fromLocalFile(window.path(QStringLiteral("out")))}
                         : QList<QUrl>{});
  }

  // A second run, started with the field cleared again, writes a parallel set with
  // "_1" and leaves every file of the first run as it was; a third uses "_2".
  void later_runs_write_counted_files_and_keep_the_first() {
    OrganiseWindow window;
    QVERIFY(window.organise());
    Files expected = first_run_files;
    for (int counter = 1; counter <= 2; ++counter) {
      window.set_entry("ent_charname_orgalogs", QString());
      QVERIFY(window.organise());
      expected.insert(with_counter(first_run_files, counter));
      QCOMPARE(window.output_files(), expected);
    }
    QVERIFY(window.dialogs.errors.isEmpty());
  }

  // "Only add new lines", off at start: on, a second run over the grown log leaves the
  // archive of one run and says the new lines per character; off, it writes "_1" copies.
  void update_toggle_adds_only_new_lines_data() {
    QTest::addColumn<bool>("update");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
  }
  void update_toggle_adds_only_new_lines() {
    QFETCH(bool, update);
    OrganiseWindow window;
    QPushButton* toggle = window.button(QStringLiteral("btn_update_orgalogs"));
    QCOMPARE(toggle->text(), QStringLiteral("Only add new lines"));
    QVERIFY(!toggle->isChecked());
    if (update) window.click(QStringLiteral("btn_update_orgalogs"));
    QCOMPARE(toggle->isChecked(), update);
    QVERIFY(window.organise());
    window.grow_bob_log();
    window.set_entry("ent_charname_orgalogs", QString());
    QVERIFY(window.organise());
    QVERIFY(window.dialogs.errors.isEmpty());
    QCOMPARE(window.dialogs.dones.size(), 2);
    if (update) {
      QCOMPARE(window.output_files(), grown_run_files());
      QCOMPARE(window.dialogs.dones[1].message,
               QStringLiteral("Organised 2 files, 2 lines into 2 day files for bob, ann\n\n"
                              "New lines:\nbob: 2 lines into 2 day files\n"
                              "ann: 0 lines into 0 day files"));
    } else {
      // Every name the first run took gets "_1"; the 17th is new.
      Files expected = first_run_files;
      const Files grown = grown_run_files();
      for (auto it = grown.begin(); it != grown.end(); ++it) {
        const bool taken = first_run_files.contains(it.key());
        expected.insert(taken ? with_counter({{it.key(), it.value()}}, 1).firstKey() : it.key(),
                        it.value());
      }
      QCOMPARE(window.output_files(), expected);
      QCOMPARE(window.dialogs.dones[1].message,
               QStringLiteral("Organised 2 files, 7 lines into 4 day files for bob, ann"));
    }
  }

  // A log read whole again is told in the message.
  void update_tells_the_logs_read_whole_again() {
    OrganiseWindow window;
    window.click(QStringLiteral("btn_update_orgalogs"));
    QVERIFY(window.organise());
    write_bytes(window.path(QStringLiteral("in/sub/log_Ann_2023.txt")), "2024/05/05 x\n");
    window.set_entry("ent_charname_orgalogs", QString());
    QVERIFY(window.organise());
    QVERIFY2(window.dialogs.dones[1].message.contains(
                 QStringLiteral("Read whole again:\n- %1: is shorter than when it was filed before")
                     .arg(QDir::toNativeSeparators(
                         window.path(QStringLiteral("in/sub/log_Ann_2023.txt"))))),
             qPrintable(window.dialogs.dones[1].message));
  }

  // With "Only add new lines" on, a damaged record refuses the run: filing every log anew
  // would hold every line twice. The box names the record and the ways on; nothing changes.
  void damaged_record_refuses_the_update_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("another version") << QByteArray("vorlen-organised 9\n");
    QTest::newRow("edited by hand") << QByteArray("vorlen-organised 1\nfile\tnotes\n");
  }
  void damaged_record_refuses_the_update() {
    QFETCH(QByteArray, record);
    OrganiseWindow window;
    QVERIFY(window.organise());
    const QString record_path =
        window.path(QStringLiteral("out/") + QString::fromLatin1(vorlen::manifest_name));
    write_bytes(record_path, record);
    window.grow_bob_log();
    const Files before = window.every_file();
    window.click(QStringLiteral("btn_update_orgalogs"));
    QVERIFY(window.organise());
    QCOMPARE(window.dialogs.errors.size(), 1);
    const FakeDialogs::Error& error = window.dialogs.errors[0];
    QCOMPARE(error.title, refused_title);
    QVERIFY2(error.message.contains(QStringLiteral("\"%1\": ").arg(record_path)),
             qPrintable(error.message));
    QVERIFY2(error.message.contains(QStringLiteral("Turn off \"Only add new lines\"")),
             qPrintable(error.message));
    QVERIFY(error.message.contains(QStringLiteral("choose a new output directory")));
    QCOMPARE(window.every_file(), before);
  }

  // The archive given as the input and the log folder as the output: refused with one
  // box before anything is written, whether "Only add new lines" is on or off.
  void swapped_folders_are_refused_data() {
    QTest::addColumn<bool>("update");
    QTest::newRow("plain") << false;
    QTest::newRow("only new lines") << true;
  }
  void swapped_folders_are_refused() {
    QFETCH(bool, update);
    OrganiseWindow window;
    QVERIFY(window.organise());
    window.set_entry("ent_input_orgalogs", window.path(QStringLiteral("out")));
    window.set_entry("ent_output_orgalogs", window.path(QStringLiteral("in")));
    window.set_entry("ent_charname_orgalogs", QString());
    if (update) window.click(QStringLiteral("btn_update_orgalogs"));
    const Files before = window.every_file();
    QVERIFY(window.organise());
    QCOMPARE(window.dialogs.errors.size(), 1);
    const FakeDialogs::Error& error = window.dialogs.errors[0];
    QCOMPARE(error.title, refused_title);
    QVERIFY2(error.message.contains(QStringLiteral("the folders look swapped")),
             qPrintable(error.message));
    QVERIFY(error.message.contains(QStringLiteral("no file was written")));
    QCOMPARE(window.every_file(), before);
  }

  // The field keeps Ann's name after the first run; with "Only add new lines" on, the
  // next run would put bob's new lines into Ann's day files. Bob's log is left unfiled
  // instead, and the box says to clear the field; cleared, the next run files them.
  void log_of_another_name_is_not_filed_into_the_name_in_the_field() {
    OrganiseWindow window;
    window.click(QStringLiteral("btn_update_orgalogs"));
    QVERIFY(window.organise());
    QCOMPARE(window.entry_text("ent_charname_orgalogs"), QStringLiteral("Ann"));
    window.grow_bob_log();
    QVERIFY(window.organise());
    QCOMPARE(window.dialogs.errors.size(), 1);
    const FakeDialogs::Error& error = window.dialogs.errors[0];
    QCOMPARE(error.title, skipped_title);
    const QString bob_path = window.path(QStringLiteral("in/log_bob_2023.txt"));
    QVERIFY2(
        error.message.contains(
            QStringLiteral("- %1: filed under \"bob\" before, not under \"ann\"").arg(bob_path)),
        qPrintable(error.message));
    QVERIFY2(error.message.contains(QStringLiteral("clear the name field")),
             qPrintable(error.message));
    QCOMPARE(window.output_files(), first_run_files);

    QLineEdit* name = window.entry("ent_charname_orgalogs");
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Backspace);
    QCOMPARE(name->text(), QString());
    QVERIFY(window.organise());
    QCOMPARE(window.dialogs.errors.size(), 1);
    QCOMPARE(window.output_files(), grown_run_files());
  }

  // With the detected name left in the field, the next run files everything under it.
  void name_left_in_the_field_files_everything_under_it() {
    OrganiseWindow window;
    QVERIFY(window.organise());
    QDir(window.path(QStringLiteral("out"))).removeRecursively();
    QDir(window.dir.path()).mkdir(QStringLiteral("out"));
    QVERIFY(window.organise());
    const Files files = window.output_files();
    QVERIFY2(files.contains(QStringLiteral("ann/2023/01/log_ann_2023_01_15.log")),
             qPrintable(files.keys().join(QLatin1Char(' '))));
    QVERIFY(!files.contains(QStringLiteral("log_bob_manual_check.log")));
    QCOMPARE(files.value(QStringLiteral("log_ann_manual_check.log")),
             QByteArray("undated first\n"));
  }

  // The output folder is checked first; the first missing folder ends the run with
  // one box and nothing written.
  void missing_folder_gives_one_box_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::newRow("output missing") << "in"
                                    << "gone";
    QTest::newRow("output empty") << "in"
                                  << "";
    QTest::newRow("input missing") << "gone"
                                   << "out";
    QTest::newRow("both missing") << "gone"
                                  << "gone too";
  }
  void missing_folder_gives_one_box() {
    QFETCH(QString, input);
    QFETCH(QString, output);
    OrganiseWindow window;
    window.set_entry("ent_input_orgalogs", window.path(input));
    window.set_entry("ent_output_orgalogs", output.isEmpty() ? output : window.path(output));
    QVERIFY(window.organise());
    QCOMPARE(window.dialogs.errors.size(), 1);
    QCOMPARE(window.dialogs.errors[0].title, selection_title);
    QVERIFY(window.output_files().isEmpty());
    QCOMPARE(window.entry_text("ent_charname_orgalogs"), QString());
  }

  // Runs that must write nothing at all: one box before anything is written, that
  // quotes the name or the output folder it refuses.
  void refused_run_writes_nothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("output");  // under the test folder
    QTest::addColumn<bool>("name_refused");
    QTest::newRow("name with a slash") << "a/b"
                                       << "out" << true;
    QTest::newRow("name with a backslash") << "a\\b"
                                           << "out" << true;
    QTest::newRow("name dot dot") << ".."
                                  << "out" << true;
    QTest::newRow("output inside the input") << ""
                                             << "in/sub" << false;
    QTest::newRow("output is a file") << ""
                                      << "in/log_bob_2023.txt" << false;
    QTest::newRow("output is the input") << ""
                                         << "in" << false;
  }
  void refused_run_writes_nothing() {
    QFETCH(QString, name);
    QFETCH(QString, output);
    QFETCH(bool, name_refused);
    OrganiseWindow window;
    window.set_entry("ent_charname_orgalogs", name);
    window.set_entry("ent_output_orgalogs", window.path(output));
    QVERIFY(window.organise());
    QCOMPARE(window.dialogs.errors.size(), 1);
    const FakeDialogs::Error& error = window.dialogs.errors[0];
    QCOMPARE(error.title, refused_title);
    const QString named = name_refused ? name : window.path(output);
    QVERIFY2(error.message.contains(QStringLiteral("\"%1\": ").arg(named)),
             qPrintable(error.message));
    QVERIFY(error.message.contains(QStringLiteral("no file was written")));
    QVERIFY(window.output_files().isEmpty());
    QDir in(window.path(QStringLiteral("in")));
    QCOMPARE(in.entryList(QDir::Files), QStringList{QStringLiteral("log_bob_2023.txt")});
    QCOMPARE(QDir(window.path(QStringLiteral("in/sub"))).entryList(QDir::Files),
             QStringList{QStringLiteral("log_Ann_2023.txt")});
    QCOMPARE(window.entry_text("ent_charname_orgalogs"), name);
  }

  // A pipe and a file whose name gives an unusable character name are left unread and
  // listed in one box after the run; the other files are organised. (A pipe is not a
  // file on Windows: there only the name is tried.)
  void skipped_files_are_listed_in_one_box() {
    OrganiseWindow window;
#ifndef _WIN32
    const QString pipe = window.path(QStringLiteral("in/sub/a_pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
#endif
    const QString odd = window.path(QStringLiteral("in/log_..__x.txt"));
    write_bytes(odd, "2023/03/03 (SAY) * odd\n");
    QVERIFY(window.organise());
    QCOMPARE(window.dialogs.errors.size(), 1);
    const FakeDialogs::Error& error = window.dialogs.errors[0];
    QCOMPARE(error.title, skipped_title);
#ifndef _WIN32
    QVERIFY2(error.message.contains(pipe + QLatin1Char(':')), qPrintable(error.message));
#endif
    QVERIFY2(error.message.contains(odd + QLatin1Char(':')), qPrintable(error.message));
    QCOMPARE(window.output_files(), first_run_files);
  }

  // A name too long to name files skips its file, and still goes into the field, so
  // that a nameless file read after it is skipped too: both are listed in one box.
  void unusable_name_skips_the_nameless_files_filed_under_it() {
    OrganiseWindow window;
    QDir(window.dir.path()).mkpath(QStringLiteral("in/z/deeper"));
    const QString long_name =
        window.path(QStringLiteral("in/z/log_%1_1.txt").arg(QString(240, QLatin1Char('x'))));
    write_bytes(long_name, "2023/03/03 (SAY) * long\n");
    const QString nameless = window.path(QStringLiteral("in/z/deeper/chat.txt"));
    write_bytes(nameless, "2023/03/03 (SAY) * whose?\n");
    QVERIFY(window.organise());
    QCOMPARE(window.dialogs.errors.size(), 1);
    const FakeDialogs::Error& error = window.dialogs.errors[0];
    QCOMPARE(error.title, skipped_title);
    QVERIFY2(error.message.contains(QStringLiteral("these 2 files were left unread")),
             qPrintable(error.message));
    QVERIFY2(error.message.contains(long_name + QStringLiteral(": its file name gives")),
             qPrintable(error.message));
    QVERIFY2(error.message.contains(nameless + QStringLiteral(": it has no character name")),
             qPrintable(error.message));
    QVERIFY2(error.message.contains(QStringLiteral("too long")), qPrintable(error.message));
    QCOMPARE(window.output_files(), first_run_files);
  }

  // A folder that cannot be created stops the run at once with a box naming it; what
  // was written before stays, and the file in the way is not touched.
  void write_failure_stops_the_run_with_a_box() {
    OrganiseWindow window;
    write_bytes(window.path(QStringLiteral("out/bob")), "in the way");
    QVERIFY(window.organise());
    QCOMPARE(window.dialogs.errors.size(), 1);
    const FakeDialogs::Error& error = window.dialogs.errors[0];
    QCOMPARE(error.title, stopped_title);
    QVERIFY2(error.message.contains(window.path(QStringLiteral("out/bob"))),
             qPrintable(error.message));
    const Files expected = {{QStringLiteral("bob"), "in the way"},
                            {QStringLiteral("log_bob_manual_check.log"), "undated first\n"}};
    QCOMPARE(window.output_files(), expected);
  }

  // The memo answers for a wanted path until the next run starts, which forgets it.
  void each_run_starts_with_an_empty_memo() {
    OrganiseWindow window;
    const std::filesystem::path wanted =
        path_from_text(window.path(QStringLiteral("out/x/log_x.log")));
    QCOMPARE(window.gui->make_path_safe(wanted), wanted);
    write_bytes(window.path(QStringLiteral("out/x/log_x.log")), "taken\n");
    QCOMPARE(window.gui->make_path_safe(wanted), wanted);
    QVERIFY(window.organise());
    QCOMPARE(window.gui->make_path_safe(wanted),
             path_from_text(window.path(QStringLiteral("out/x/log_x_1.log"))));
  }
};

VORLEN_UI_TEST(organise_logs_test, OrganiseLogsTest)
#include "organise_logs_test.moc"
