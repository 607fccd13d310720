// Runs on their own thread: the window answers during a long run, Cancel and Escape
// stop a run of each kind, and the organiser's message after a run. A run is stopped
// from its progress reports, which it waits on, so that it is stopped while it goes
// however fast it cleans.
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "ui_test_main.h"
#include "window_probe.h"

namespace {

// A line has 62 bytes. Cleaning drops the first 28, the timestamp and the channel tag, and leaves
// the 34 of cleaned_line.
const QByteArray line = "2023/01/15 12:34:56 (SAY) * You say: a line of a long evening\n";
const QByteArray cleaned_line = "You say: a line of a long evening\n";
// Keep this a multiple of 1000: write_big_log writes 400000 / 1000 = 400 blocks of 1000 lines, and
// the division would drop a remainder that the expected counts still include.
constexpr int big_lines = 400000;  // about 25 MB

// Calls tick on the window's thread, again and again, while a run goes.
struct WhileRunning {
  QTimer timer;
  int ticks = 0;
  // The lambda holds this object's address and a reference to the window, so the object must stay
  // where it is and the window must outlive it. The timer is also the connection's context, so the
  // connection ends with it.
  WhileRunning(const TestWindow& window, std::function<void()> tick) {
    // With interval 0 the timer fires whenever the event loop has nothing else waiting, so a tick
    // during a run shows that the window's thread is free.
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, &timer, [this, &window, tick] {
      if (!window.gui->is_running()) return;
      ++ticks;
      tick();
    });
    timer.start();
  }
};

// A window with a temporary folder for its logs and outputs. It is activated before use because
// the Escape route sends a key press; the result of the wait is dropped, so a desktop that never
// activates the window does not fail the test here.
struct BigWindow : TestWindow {
  QTemporaryDir dir;
  BigWindow() {
    gui->activateWindow();
    (void)QTest::qWaitForWindowActive(gui.get());
  }
  QString path(const QString& relative) const { return file_in(dir, relative); }
  QString write_big_log(const QString& relative) const {
    QFile file(path(relative));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write");
    const QByteArray block = line.repeated(1000);
    for (int i = 0; i < big_lines / 1000; ++i) file.write(block);
    return path(relative);
  }
  QString process_text() const { return button(QStringLiteral("btn_process"))->text(); }
  // A route is "Escape", "close" or else the object name of a button, which lets a data row name
  // any cancel button directly.
  void cancel_by(const QString& route) const {
    if (route == QStringLiteral("Escape")) {
      QTest::keyClick(gui.get(), Qt::Key_Escape);
    } else if (route == QStringLiteral("close")) {
      gui->close();
    } else {
      click(route);
    }
  }
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot named with _data supplies the rows for the
// test of the same name. The cancelling tests share one pattern: a progress hook waits for a text
// that proves the run is under way, cancels once, and the checks follow when the run has ended.
class BackgroundRunTest : public QObject {
  Q_OBJECT

 private slots:
  // A timer fires while a large log is cleaned; the button shows the progress; the
  // settings are locked and a second press does nothing.
  void window_answers_during_a_long_run() {
    BigWindow window;
    window.set_entry("ent_input", window.write_big_log(QStringLiteral("log_Anna_big.txt")));
    window.set_entry("ent_output", window.path(QStringLiteral("out.txt")));
    QSignalSpy finished(window.gui.get(), &vorlen::ui::GUI::run_finished);
    QStringList texts;
    bool locked = true;
    // The results are gathered over all ticks: a single tick with one of these controls unlocked,
    // or with Cancel hidden, leaves locked false for good.
    WhileRunning watch(window, [&] {
      texts << window.process_text();
      locked = locked && !window.button(QStringLiteral("btn_keep_timestamp"))->isEnabled() &&
               !window.entry("ent_output")->isEnabled() &&
               !window.find<QComboBox>(QStringLiteral("cmb_format"))->isEnabled() &&
               !window.button(QStringLiteral("btn_organise"))->isEnabled() &&
               window.button(QStringLiteral("btn_cancel"))->isVisible();
    });
    window.click(QStringLiteral("btn_process"));
    // The click returns while the run still goes, which is what makes the second press below a
    // press during a run.
    QVERIFY(window.gui->is_running());
    window.click(QStringLiteral("btn_process"));  // during the run: nothing
    QVERIFY(window.finish_run());
    // Without this check locked would still be true if no tick had come at all.
    QVERIFY(watch.ticks > 0);
    QVERIFY(locked);
    const QRegularExpression progress(
        QStringLiteral("^Processing\\.\\.\\. \\d+% \\([\\d,]+ lines\\)$"));
    // One matching text is enough, such as "Processing... 12% (48,000 lines)", since a tick may
    // also see the button before the first percentage.
    QVERIFY2(!texts.filter(progress).isEmpty(), qPrintable(texts.join(QLatin1Char('|'))));
    // arg() fills both %1 places, giving 400000 twice and without the commas of the progress text.
    QCOMPARE(
        window.process_text(),
        QStringLiteral("Processing done! (%1 lines kept out of %1 original lines)").arg(big_lines));
    QCOMPARE(read_written(window.path(QStringLiteral("out.txt"))),
             cleaned_line.repeated(big_lines));
    // Signals still queued are delivered first, so that a second run_finished, from the second
    // press, would be counted.
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 1);
    QVERIFY(!window.gui->is_running());
    QVERIFY(window.button(QStringLiteral("btn_keep_timestamp"))->isEnabled());
    QVERIFY(window.find<QComboBox>(QStringLiteral("cmb_format"))->isEnabled());
    QVERIFY(!window.button(QStringLiteral("btn_cancel"))->isVisible());
    QVERIFY(window.dialogs.errors.isEmpty());
  }

  // A cancelled cleaning run leaves the previous output byte for byte.
  void cancelled_cleaning_keeps_the_previous_output_data() {
    QTest::addColumn<bool>("multi");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("status");
    const QString single = QStringLiteral("Processing cancelled! (the output was left as it was)");
    const QString multi =
        QStringLiteral("Processing cancelled at file 2 of 3! (its output was left as it was)");
    QTest::newRow("single, Cancel") << false << "btn_cancel" << single;
    QTest::newRow("single, Escape") << false << "Escape" << single;
    QTest::newRow("multi, Cancel") << true << "btn_cancel" << multi;
    QTest::newRow("multi, Escape") << true << "Escape" << multi;
  }
  void cancelled_cleaning_keeps_the_previous_output() {
    QFETCH(bool, multi);
    QFETCH(QString, route);
    QFETCH(QString, status);
    BigWindow window;
    QDir(window.dir.path()).mkpath(QStringLiteral("out"));
    const QString big = window.write_big_log(QStringLiteral("log_Anna_big.txt"));
    const QByteArray previous = "the previous output\n";
    write_bytes(window.path(QStringLiteral("out/log_Anna_big.txt")), previous);
    const QString first = window.path(QStringLiteral("log_Bob_1.txt"));
    const QString last = window.path(QStringLiteral("log_Cid_1.txt"));
    write_bytes(first, line);
    write_bytes(last, line);
    if (multi) {
      QVERIFY(window.click_tab(QStringLiteral("Multi file input/output")));
      // The big log stands second in the list, hence "file 2 of 3" in the expected status: the
      // first file is complete by then and the last not begun.
      window.set_entry("ent_input_multi", QStringList{first, big, last}.join(QLatin1Char(';')));
      window.set_entry("ent_output_multi", window.path(QStringLiteral("out")));
    } else {
      window.set_entry("ent_input", big);
      window.set_entry("ent_output", window.path(QStringLiteral("out/log_Anna_big.txt")));
    }
    bool cancelled = false;
    window.gui->set_run_progress_hook([&] {
      if (cancelled || !window.process_text().contains(QLatin1Char('%'))) return;
      // Set before the cancel, so that a report arriving while the cancel is handled does not send
      // another.
      cancelled = true;
      window.cancel_by(route);
    });
    QVERIFY(window.click_and_finish(QStringLiteral("btn_process")));
    QVERIFY(cancelled);
    QCOMPARE(read_bytes(window.path(QStringLiteral("out/log_Anna_big.txt"))), previous);
    QCOMPARE(window.process_text(), status);
    QVERIFY(window.dialogs.errors.isEmpty());
    QStringList expected{QStringLiteral("log_Anna_big.txt")};
    if (multi) expected.append(QStringLiteral("log_Bob_1.txt"));  // in name order
    // Hidden files are listed too, so a partial output left under another name would fail the
    // test. log_Cid_1.txt must be absent, as its turn never came.
    QCOMPARE(QDir(window.path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden),
             expected);
  }

  // A cancelled organiser run keeps what it filed and says where it stopped.
  void cancelled_organise_keeps_what_was_filed_data() {
    QTest::addColumn<QString>("route");
    QTest::newRow("Cancel") << "btn_cancel_organise";
    QTest::newRow("Escape") << "Escape";
  }
  void cancelled_organise_keeps_what_was_filed() {
    QFETCH(QString, route);
    BigWindow window;
    QDir(window.dir.path()).mkpath(QStringLiteral("in/sub"));
    QDir(window.dir.path()).mkpath(QStringLiteral("out"));
    const QString big = window.write_big_log(QStringLiteral("in/log_bob_big.txt"));
    write_bytes(window.path(QStringLiteral("in/sub/log_ann_1.txt")), line);
    window.set_entry("ent_input_orgalogs", window.path(QStringLiteral("in")));
    window.set_entry("ent_output_orgalogs", window.path(QStringLiteral("out")));
    QVERIFY(window.click_tab(QStringLiteral("Organise logs")));
    bool cancelled = false;
    window.gui->set_run_progress_hook([&] {
      const QString text = window.button(QStringLiteral("btn_organise"))->text();
      // "0 files" means that the first log is still being read, so the cancel falls inside the big
      // one and the log in the subfolder is not yet reached.
      if (cancelled || !text.startsWith(QStringLiteral("Organising... 0 files, "))) return;
      cancelled = true;
      window.cancel_by(route);
    });
    QVERIFY(window.click_and_finish(QStringLiteral("btn_organise")));
    QVERIFY(cancelled);
    // QCOMPARE leaves the test when it fails, so errors[0] below is read only when it exists.
    QCOMPARE(window.dialogs.errors.size(), 1);
    const FakeDialogs::Error& box = window.dialogs.errors[0];
    QCOMPARE(box.title, QStringLiteral("Organising cancelled"));
    const QRegularExpression where(QStringLiteral("while reading (.*): its first ([\\d,]+) lines"));
    const QRegularExpressionMatch match = where.match(box.message);
    QVERIFY2(match.hasMatch(), qPrintable(box.message));
    QCOMPARE(match.captured(1), big);
    // The count has separators, so "12,000" becomes 12000 before it is converted.
    const int filed = match.captured(2).remove(QLatin1Char(',')).toInt();
    QVERIFY(filed > 0 && filed < big_lines);
    // The number in the message must match the file exactly: that many whole lines, unchanged,
    // under the name from the log and the date from its timestamps.
    QCOMPARE(read_written(window.path(QStringLiteral("out/bob/2023/01/log_bob_2023_01_15.log"))),
             line.repeated(filed));
    QVERIFY(!QFile::exists(window.path(QStringLiteral("out/ann"))));
    QCOMPARE(window.button(QStringLiteral("btn_organise"))->text(), QStringLiteral("Organise!"));
    QVERIFY(window.dialogs.dones.isEmpty());
  }

  // Closing the window during a run cancels it; the window closes once it has ended.
  void closing_during_a_run_cancels_it() {
    BigWindow window;
    window.set_entry("ent_input", window.write_big_log(QStringLiteral("log_Anna_big.txt")));
    const QByteArray previous = "the previous output\n";
    write_bytes(window.path(QStringLiteral("out.txt")), previous);
    window.set_entry("ent_output", window.path(QStringLiteral("out.txt")));
    bool closed = false;
    window.gui->set_run_progress_hook([&] {
      if (closed || !window.process_text().contains(QLatin1Char('%'))) return;
      closed = true;
      window.cancel_by(QStringLiteral("close"));
      // The close is held back while the run goes. Inside a lambda a failed QVERIFY marks the test
      // as failed but returns only from the lambda, so the run still ends normally.
      QVERIFY(window.gui->isVisible());
    });
    QVERIFY(window.click_and_finish(QStringLiteral("btn_process")));
    QVERIFY(closed);
    QVERIFY(!window.gui->isVisible());
    QCOMPARE(read_bytes(window.path(QStringLiteral("out.txt"))), previous);
  }
};

// The class has Q_OBJECT in a .cpp file, so moc's output must be included here, after the class;
// Qt Test finds the slots through it.
VORLEN_UI_TEST(background_run_test, BackgroundRunTest)
#include "background_run_test.moc"
