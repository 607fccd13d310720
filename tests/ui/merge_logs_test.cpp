// "Merge" on the multi-file tab: the input files into one log where the save chooser
// says, the report in a box, and the merged log the single-file tab's input.
#include <QDir>
#include <QtTest>

#include "ui_test_main.h"
#include "window_probe.h"

namespace {

const QByteArray anna_evening =
    "2023/01/15 20:00:05 (SAY) * You say: hello Bob\n"
    "2023/01/15 20:00:09 (SAY) * Bob says: hi Anna\n"
    "2023/01/15 20:00:30 (SAY) * You say: bye\n";
const QByteArray bob_evening =
    "2023/01/15 20:00:06 (SAY) * Anna says: hello Bob\n"
    "2023/01/15 20:00:08 (SAY) * You say: hi Anna\n";

// A window on the multi-file tab with Anna's and Bob's logs of one evening as its input.
struct MergeWindow : TestWindow {
  QTemporaryDir dir;
  QString anna = dir.filePath(QStringLiteral("log_Anna.txt"));
  QString bob = dir.filePath(QStringLiteral("log_Bob.txt"));
  QString merged = dir.filePath(QStringLiteral("evening.txt"));

  MergeWindow() {
    write_bytes(anna, anna_evening);
    write_bytes(bob, bob_evening);
    if (!click_tab(QStringLiteral("Multi file input/output"))) qFatal("no multi-file tab");
    if (!button(QStringLiteral("btn_merge"))->isVisible()) qFatal("no Merge beside Process!");
    set_entry("ent_input_multi", anna + QLatin1Char(';') + bob);
  }
};

}  // namespace

class MergeLogsTest : public QObject {
  Q_OBJECT

 private slots:
  // The merged log holds each message once, in the third person; the box reports each
  // log; the single-file tab, shown, takes the merged log as its input.
  void merges_into_the_chosen_file_and_opens_it() {
    MergeWindow window;
    window.dialogs.file_answer = window.merged;
    QVERIFY(window.click_and_finish(QStringLiteral("btn_merge")));
    QVERIFY(window.dialogs.errors.isEmpty());
    QCOMPARE(window.dialogs.requests.last().kind, QStringLiteral("save_file"));
    QCOMPARE(read_written(window.merged),
             QByteArray("2023/01/15 20:00:06 (SAY) * Anna says: hello Bob\n"
                        "2023/01/15 20:00:09 (SAY) * Bob says: hi Anna\n"
                        "2023/01/15 20:00:30 (SAY) * Anna says: bye\n"));
    QCOMPARE(window.dialogs.dones.size(), 1);
    QCOMPARE(window.dialogs.dones.first().title, QStringLiteral("Logs merged"));
    const QString report = window.dialogs.dones.first().message;
    QVERIFY2(report.startsWith(QStringLiteral("Merged 2 logs into ") + window.merged +
                               QStringLiteral(": 3 lines written of 5 read\n")),
             qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("log_Bob.txt: Bob, offset +00:00")),
             qPrintable(report));
    QCOMPARE(window.entry_text("ent_input"), window.merged);
    QCOMPARE(window.find<QTabWidget>(QStringLiteral("ntb_file_selection"))->currentIndex(), 0);
    QVERIFY(!window.button(QStringLiteral("btn_merge"))->isVisible());  // the multi-file tab's
    QCOMPARE(read_bytes(window.anna), anna_evening);
    QCOMPARE(read_bytes(window.bob), bob_evening);
  }

  // Cancelling the save chooser, or a list of fewer than two logs, merges nothing.
  void needs_two_logs_and_a_file_to_write_data() {
    QTest::addColumn<bool>("two_logs");
    QTest::addColumn<bool>("file_chosen");
    QTest::addColumn<int>("boxes");
    QTest::newRow("the chooser cancelled") << true << false << 0;
    QTest::newRow("one log") << false << true << 1;
  }
  void needs_two_logs_and_a_file_to_write() {
    QFETCH(bool, two_logs);
    QFETCH(bool, file_chosen);
    QFETCH(int, boxes);
    MergeWindow window;
    if (!two_logs) window.set_entry("ent_input_multi", window.anna);
    if (file_chosen) window.dialogs.file_answer = window.merged;
    QVERIFY(window.click_and_finish(QStringLiteral("btn_merge")));
    QCOMPARE(window.dialogs.errors.size(), boxes);
    QVERIFY(window.dialogs.dones.isEmpty());
    QVERIFY(!QFile::exists(window.merged));
    QCOMPARE(window.entry_text("ent_input"), QString());
  }

  // A chosen file that holds a chat log is replaced only when the player says so.
  void asks_before_replacing_a_chat_log_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
  }
  void asks_before_replacing_a_chat_log() {
    QFETCH(bool, replace);
    MergeWindow window;
    write_bytes(window.merged, anna_evening);
    window.dialogs.file_answer = window.merged;
    window.dialogs.question_answer = replace;
    QVERIFY(window.click_and_finish(QStringLiteral("btn_merge")));
    QCOMPARE(window.dialogs.questions.size(), 1);
    QCOMPARE(
        window.dialogs.questions.first().message,
        window.merged + QStringLiteral(" looks like a chat log. Replace it with the merged log?"));
    QVERIFY(window.dialogs.errors.isEmpty());
    QCOMPARE(window.dialogs.dones.size(), replace ? 1 : 0);
    QCOMPARE(read_bytes(window.merged) == anna_evening, !replace);
    QCOMPARE(window.entry_text("ent_input"), replace ? window.merged : QString());
    if (!replace) {
      QCOMPARE(window.button(QStringLiteral("btn_process"))->text(),
               QStringLiteral("Merge not written: ") + window.merged +
                   QStringLiteral(" was left as it was"));
    }
  }

  // A log that cannot be merged names itself in the error box; nothing is written.
  void a_refused_log_is_named_in_the_error_box() {
    MergeWindow window;
    write_bytes(window.bob, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    window.dialogs.file_answer = window.merged;
    QVERIFY(window.click_and_finish(QStringLiteral("btn_merge")));
    QCOMPARE(window.dialogs.errors.size(), 1);
    QVERIFY2(window.dialogs.errors.first().message.contains(window.bob),
             qPrintable(window.dialogs.errors.first().message));
    QVERIFY(window.dialogs.dones.isEmpty());
    QVERIFY(!QFile::exists(window.merged));
  }
};

VORLEN_UI_TEST(merge_logs_test, MergeLogsTest)
#include "merge_logs_test.moc"
