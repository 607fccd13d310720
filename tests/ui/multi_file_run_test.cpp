// "Process!" on the multi-file tab: each path of the list goes through the single-file
// tab's three entries and its run, in list order, whatever happens to the one before.
#include <QDir>
#include <QtTest>

#include "ui_test_main.h"
#include "window_probe.h"

namespace {

const QByteArray sample_log = ts + "(SAY) * You say: hello\n" +  //
                              ts + "(TELL) * Ann tells you: psst\n";

const QString processing_title = QStringLiteral("Error while processing");

// A window on the multi-file tab, with "Replace charname" on so that the name each
// file is cleaned with shows in its output, and a folder with logs in "in".
struct MultiWindow : TestWindow {
  QTemporaryDir dir;

  MultiWindow() {
    QDir(dir.path()).mkpath(QStringLiteral("in"));
    QDir(dir.path()).mkpath(QStringLiteral("out"));
    if (!click_tab(QStringLiteral("Multi file input/output"))) qFatal("no multi-file tab");
    click(QStringLiteral("btn_replace_charname"));
    set_entry("ent_output_multi", path(QStringLiteral("out")));
  }

  QString path(const QString& relative) const { return file_in(dir, relative); }
  // Writes the sample log at a path relative to the folder and returns its full path.
  QString add_log(const QString& relative) const {
    write_bytes(path(relative), sample_log);
    return path(relative);
  }
  // Runs the list and waits for the run's end.
  [[nodiscard]] bool run(const QStringList& inputs) {
    set_entry("ent_input_multi", inputs.join(QLatin1Char(';')));
    return click_and_finish(QStringLiteral("btn_process"));
  }
  QStringList error_titles() const {
    QStringList titles;
    for (const FakeDialogs::Error& error : dialogs.errors) titles << error.title;
    return titles;
  }
};

QByteArray cleaned_for(const QByteArray& name) {
  return name + " say: hello\n";
}

}  // namespace

class MultiFileRunTest : public QObject {
  Q_OBJECT

 private slots:
  // Each file is written under its own name into the output folder, cleaned with the
  // name from its own file name; the single-file entries show the last file.
  void cleans_each_file_and_leaves_the_last_files_fields() {
    MultiWindow window;
    const QString ann = window.add_log(QStringLiteral("in/log_ann_2023.txt"));
    const QString bob = window.add_log(QStringLiteral("in/log_bob_2023.txt"));
    QVERIFY(window.run({ann, bob}));
    QVERIFY(window.dialogs.errors.isEmpty());
    QCOMPARE(read_written(window.path(QStringLiteral("out/log_ann_2023.txt"))), cleaned_for("Ann"));
    QCOMPARE(read_written(window.path(QStringLiteral("out/log_bob_2023.txt"))), cleaned_for("Bob"));
    QCOMPARE(window.entry_text("ent_input"), bob);
    QCOMPARE(window.entry_text("ent_output"), window.path(QStringLiteral("out/log_bob_2023.txt")));
    QCOMPARE(window.entry_text("ent_charname"), QStringLiteral("bob"));
    QCOMPARE(window.button(QStringLiteral("btn_process"))->text(),
             QStringLiteral("Processing done! (1 lines kept out of 2 original lines)"));
  }

  // The override, blanks included, is the name of every file. Blanks in place of
  // "You" leave the verb at the start of the line once leading blanks are stripped.
  void name_override_names_every_file_data() {
    QTest::addColumn<QString>("name_override");
    QTest::addColumn<QByteArray>("cleaned");
    QTest::newRow("a name") << QStringLiteral("zed") << cleaned_for("Zed");
    QTest::newRow("only blanks") << QStringLiteral("  ") << QByteArray("say: hello\n");
  }
  void name_override_names_every_file() {
    QFETCH(QString, name_override);
    QFETCH(QByteArray, cleaned);
    MultiWindow window;
    window.set_entry("ent_charname_multi", name_override);
    QVERIFY(window.run({window.add_log(QStringLiteral("in/log_ann_2023.txt"))}));
    QVERIFY(window.dialogs.errors.isEmpty());
    QCOMPARE(window.entry_text("ent_charname"), name_override);
    QCOMPARE(read_written(window.path(QStringLiteral("out/log_ann_2023.txt"))), cleaned);
  }

  // A missing path still fills the three entries, gets its own box, and the run goes
  // on; a following file without "log_" in its name takes the failed path's name.
  void missing_path_fills_the_fields_and_the_run_goes_on() {
    MultiWindow window;
    const QString missing = window.path(QStringLiteral("in/log_cat_gone.txt"));
    const QString plain = window.add_log(QStringLiteral("in/plain.txt"));
    QVERIFY(window.run({missing, plain}));
    QCOMPARE(window.error_titles(), QStringList{selection_title});
    QCOMPARE(read_written(window.path(QStringLiteral("out/plain.txt"))), cleaned_for("Cat"));
    QCOMPARE(window.entry_text("ent_charname"), QStringLiteral("cat"));

    window.dialogs.errors.clear();
    QVERIFY(window.run({plain, missing}));
    QCOMPARE(window.error_titles(), QStringList{selection_title});
    QCOMPARE(window.entry_text("ent_input"), missing);
    QCOMPARE(window.entry_text("ent_output"), window.path(QStringLiteral("out/log_cat_gone.txt")));
    QVERIFY(!QFile::exists(window.path(QStringLiteral("out/log_cat_gone.txt"))));
  }

  // Every empty path of the list is a missing path with a box of its own.
  void empty_paths_each_give_a_box_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("boxes");
    QTest::newRow("empty list") << QString() << 1;
    QTest::newRow("one separator") << QStringLiteral(";") << 2;
    QTest::newRow("only spaces") << QStringLiteral("  ") << 1;
    QTest::newRow("spaces around a separator") << QStringLiteral(" ; ") << 2;
  }
  void empty_paths_each_give_a_box() {
    QFETCH(QString, list);
    QFETCH(int, boxes);
    MultiWindow window;
    window.set_entry("ent_input_multi", list);
    QVERIFY(window.click_and_finish(QStringLiteral("btn_process")));
    QCOMPARE(window.error_titles(), QStringList(boxes, selection_title));
    QCOMPARE(window.entry_text("ent_input"), list.split(QLatin1Char(';')).last());
  }

  // A file that cannot be cleaned gets the processing box naming it; the next file
  // is cleaned all the same.
  void unreadable_input_gets_a_box_and_the_run_goes_on() {
    MultiWindow window;
    QVERIFY(QDir(window.dir.path()).mkdir(QStringLiteral("in/log_dir_x.txt")));
    const QString folder = window.path(QStringLiteral("in/log_dir_x.txt"));
    QVERIFY(window.run({folder, window.add_log(QStringLiteral("in/log_bob_2023.txt"))}));
    QCOMPARE(window.error_titles(), QStringList{processing_title});
    QVERIFY2(window.dialogs.errors[0].message.contains(folder),
             qPrintable(window.dialogs.errors[0].message));
    QCOMPARE(read_written(window.path(QStringLiteral("out/log_bob_2023.txt"))), cleaned_for("Bob"));
  }

  // Files that cannot be read or written are listed in one box at the end, in list
  // order; each missing path has its own box, shown when the run reaches it.
  void read_and_write_failures_are_gathered_into_one_box() {
    MultiWindow window;
    QVERIFY(QDir(window.dir.path()).mkdir(QStringLiteral("in/log_dir_x.txt")));
    const QString folder = window.path(QStringLiteral("in/log_dir_x.txt"));
    const QString unwritable = window.add_log(QStringLiteral("in/log_ann_2023.txt"));
    QVERIFY(QDir(window.dir.path()).mkdir(QStringLiteral("out/log_ann_2023.txt")));
    const QString missing = window.path(QStringLiteral("in/log_gone.txt"));
    QVERIFY(window.run({folder, missing, unwritable, missing,
                        window.add_log(QStringLiteral("in/log_bob_2023.txt"))}));
    QCOMPARE(window.error_titles(),
             (QStringList{selection_title, selection_title, processing_title}));
    const QString& message = window.dialogs.errors[2].message;
    QVERIFY2(message.contains(QStringLiteral("These 2 logs")), qPrintable(message));
    QVERIFY2(message.indexOf(folder + QLatin1Char(':')) >= 0 &&
                 message.indexOf(folder + QLatin1Char(':')) <
                     message.indexOf(window.path(QStringLiteral("out/log_ann_2023.txt:"))),
             qPrintable(message));
    QCOMPARE(read_written(window.path(QStringLiteral("out/log_bob_2023.txt"))), cleaned_for("Bob"));
    QCOMPARE(window.button(QStringLiteral("btn_process"))->text(),
             QStringLiteral("Processing done! (1 lines kept out of 2 original lines)"));
  }

  // An output folder that is the inputs' own folder would make each output the input
  // itself: every input is refused with a box naming it, and none is changed.
  void output_folder_of_the_inputs_destroys_no_input() {
    MultiWindow window;
    const QString ann = window.add_log(QStringLiteral("in/log_ann_2023.txt"));
    const QString bob = window.add_log(QStringLiteral("in/log_bob_2023.txt"));
    window.set_entry("ent_output_multi", window.path(QStringLiteral("in")));
    QVERIFY(window.run({ann, bob}));
    QCOMPARE(window.error_titles(), QStringList(2, processing_title));
    QVERIFY2(window.dialogs.errors[0].message.contains(ann),
             qPrintable(window.dialogs.errors[0].message));
    QVERIFY2(window.dialogs.errors[1].message.contains(bob),
             qPrintable(window.dialogs.errors[1].message));
    QCOMPARE(read_bytes(ann), sample_log);
    QCOMPARE(read_bytes(bob), sample_log);
  }

  // Two inputs with one base name write one output; the second file's result stays.
  void same_base_name_keeps_the_second_result() {
    MultiWindow window;
    QVERIFY(QDir(window.dir.path()).mkdir(QStringLiteral("in/b")));
    const QString first = window.add_log(QStringLiteral("in/log_ann_2023.txt"));
    const QString second = window.path(QStringLiteral("in/b/log_ann_2023.txt"));
    write_bytes(second, ts + "(SAY) * You say: second\n");
    QVERIFY(window.run({first, second}));
    QVERIFY(window.dialogs.errors.isEmpty());
    QCOMPARE(read_written(window.path(QStringLiteral("out/log_ann_2023.txt"))),
             QByteArray("Ann say: second\n"));
  }

  // The reported loss: with "out" as output folder, out's own log is a later input.
  // Both are refused with a box naming them before anything is written; the rest run.
  void output_that_is_an_input_of_the_list_is_refused() {
    MultiWindow window;
    const QString first = window.add_log(QStringLiteral("in/log_ann_2023.txt"));
    const QString second = window.add_log(QStringLiteral("out/log_ann_2023.txt"));
    const QString third = window.add_log(QStringLiteral("in/log_bob_2023.txt"));
    QVERIFY(window.run({first, second, third}));
    QCOMPARE(window.error_titles(), QStringList(2, processing_title));
    QVERIFY2(window.dialogs.errors[0].message.contains(first) &&
                 window.dialogs.errors[0].message.contains(second),
             qPrintable(window.dialogs.errors[0].message));
    QVERIFY2(window.dialogs.errors[1].message.contains(second),
             qPrintable(window.dialogs.errors[1].message));
    QCOMPARE(read_bytes(second), sample_log);
    QCOMPARE(read_written(window.path(QStringLiteral("out/log_bob_2023.txt"))), cleaned_for("Bob"));
    QCOMPARE(window.entry_text("ent_input"), third);
  }

  // Whatever stops the run (here the box for a missing file running out of memory)
  // ends in one box naming the file the run was at, letters beyond ASCII as typed.
  void failure_that_stops_the_run_names_the_file_as_typed() {
    MultiWindow window;
    const QString missing = window.path(QStringLiteral("in/log_Zo\u00eb_\u03a9mega_2023.txt"));
    const QString never_reached = window.add_log(QStringLiteral("in/log_bob_2023.txt"));
    window.dialogs.errors_that_throw = 1;
    QVERIFY(window.run({missing, never_reached}));
    QCOMPARE(window.error_titles(), QStringList{QStringLiteral("Error")});
    QCOMPARE(window.dialogs.errors[0].message,
             QStringLiteral("The run stopped.\n\nFile: ") + missing +
                 QStringLiteral("\nReason: not enough memory to go on"));
    QVERIFY(!QFile::exists(window.path(QStringLiteral("out/log_bob_2023.txt"))));
  }
};

VORLEN_UI_TEST(multi_file_run_test, MultiFileRunTest)
#include "multi_file_run_test.moc"
