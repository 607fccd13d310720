// The preview's Live toggle, through the widgets: the input grows as the game writes
// it (open, append one line, close) while the preview follows it.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "path_text.h"
#include "preview_pane.h"
#include "ui_test_main.h"
#include "window_probe.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Builds one complete log line on the SAY channel, which the starting selection keeps. Cleaning
// drops the time, the tag and the star, so say("Bob", "second") is expected in the preview as "Bob
// says: second".
QByteArray say(const QByteArray& who, const QByteArray& words) {
  return "2023/01/17 10:00:00 (SAY) * " + who + " says: " + words + "\n";
}

// The counterpart that the starting selection drops: a TELL line raises the count of original
// lines but not of kept ones, until the TELL toggle is switched on.
QByteArray tell(const QByteArray& words) {
  return "2023/01/17 10:00:01 (TELL) * Bob tells you: " + words + "\n";
}

// A window whose single-file input is a log that grows; the test keeps what it wrote,
// to show that the window never writes to it.
struct LiveWindow : TestWindow {
  // Must stay declared before input, whose initializer builds its path from this folder.
  QTemporaryDir dir;
  QString input = file_in(dir, QStringLiteral("log_Ann.txt"));
  QByteArray written;

  // The log is on disk before the entry names it, so the window never sees a path without a file.
  explicit LiveWindow(const QByteArray& start) {
    write_bytes(input, start);
    written = start;
    set_entry("ent_input", input);
  }

  // As the game writes: open, append, close.
  void append(const QByteArray& bytes) {
    QFile file(input);
    // A short write counts as failure too, since written would then no longer match the file. It
    // aborts because a QVERIFY here would only leave this helper, not the test.
    if (!file.open(QIODevice::Append) || file.write(bytes) != bytes.size()) {
      qFatal("cannot append to %s", qPrintable(input));
    }
    // Closing flushes QFile's buffer, so the bytes are in the file before the test starts waiting
    // for them.
    file.close();
    written += bytes;
  }

  QTextBrowser* preview() const { return find<QTextBrowser>(QStringLiteral("txt_preview")); }
  QString counts() const { return find<QLabel>(QStringLiteral("lbl_preview_counts"))->text(); }
  vorlen::ui::PreviewPane* pane() const {
    return find<vorlen::ui::PreviewPane>(QStringLiteral("frm_preview"));
  }
  // Each kept line is one text block, so a stray empty block at the end would make this return an
  // empty string.
  QString last_line() const { return preview()->document()->lastBlock().text(); }
  QString first_line() const { return preview()->document()->firstBlock().text(); }
  bool shows(const QString& text) const { return preview()->toPlainText().contains(text); }
  // The line at the top of what the player sees.
  QString top_line() const { return preview()->cursorForPosition(QPoint(0, 0)).block().text(); }
  QScrollBar* scroll_bar() const { return preview()->verticalScrollBar(); }
};

QByteArray numbered_lines(int from, int to) {
  QByteArray lines;
  for (int i = from; i < to; ++i) lines += say("Ann", "line " + QByteArray::number(i));
  return lines;
}

}  // namespace

// Each test builds its own window and log, so no state passes between them. Since the preview
// catches up while events run, the first check after a click or an append is usually a
// QTRY_COMPARE that polls; plain checks follow once that has matched.
class LivePreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void appended_lines_show_whole_without_a_click_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("text") << QStringLiteral("Text");
    QTest::newRow("html") << QStringLiteral("HTML");
  }

  void appended_lines_show_whole_without_a_click() {
    QFETCH(QString, format);
    LiveWindow window(say("Ann", "first") + tell("not kept"));
    window.find<QComboBox>(QStringLiteral("cmb_format"))->setCurrentText(format);
    QVERIFY(!window.button(QStringLiteral("btn_live"))->isChecked());  // off at start
    window.click(QStringLiteral("btn_live"));
    QTRY_COMPARE(window.counts(), QStringLiteral("Live: 1 lines kept out of 2 original lines"));
    QCOMPARE(window.last_line(), QStringLiteral("Ann says: first"));

    window.append(say("Bob", "second"));
    QTRY_COMPARE(window.last_line(), QStringLiteral("Bob says: second"));
    QTRY_COMPARE(window.counts(), QStringLiteral("Live: 2 lines kept out of 3 original lines"));

    // A line still being written waits for its end, and then shows as one line.
    window.append(say("Cy", "third") + "2023/01/17 10:00:05 (SAY) * Di says: hal");
    // The same append carried the unfinished line, so once Cy's line shows, the absence of "hal"
    // means it is being held back.
    QTRY_COMPARE(window.last_line(), QStringLiteral("Cy says: third"));
    QVERIFY(!window.shows(QStringLiteral("hal")));
    window.append("f and half\n");
    // The two pieces, "hal" and "f and half", must join into one line.
    QTRY_COMPARE(window.last_line(), QStringLiteral("Di says: half and half"));
    // Ann, Bob, Cy and Di give four blocks; the dropped TELL line leaves none, and a split line
    // would make a fifth.
    QCOMPARE(window.preview()->document()->blockCount(), 4);
    QVERIFY(!window.shows(QStringLiteral("<p")));  // an HTML page shows rendered

    QCOMPARE(read_bytes(window.input), window.written);
    QCOMPARE(QDir(window.dir.path()).count(), 3u);  // . .. and the log: nothing written
  }

  void shows_the_last_lines_and_keeps_the_view_where_the_player_left_it() {
    LiveWindow window(numbered_lines(0, 600));
    window.click(QStringLiteral("btn_live"));
    QTRY_COMPARE(window.last_line(), QStringLiteral("Ann says: line 599"));
    QCOMPARE(window.first_line(), QStringLiteral("Ann says: line 100"));
    QTRY_COMPARE(window.counts(),
                 QStringLiteral("Live: 600 lines kept out of 600 original lines (the last 500 "
                                "shown)"));
    QScrollBar* bar = window.scroll_bar();
    // Without overflow both value and maximum would be 0, and the check for the bottom would pass
    // without proving anything.
    QVERIFY(bar->maximum() > 0);
    QTRY_COMPARE(bar->value(), bar->maximum());

    window.append(numbered_lines(600, 601));
    QTRY_COMPARE(window.last_line(), QStringLiteral("Ann says: line 600"));
    QCOMPARE(window.first_line(), QStringLiteral("Ann says: line 101"));
    QTRY_COMPARE(bar->value(), bar->maximum());  // still at the bottom

    bar->setValue(bar->maximum() / 2);
    // Remembered by text, not by scroll value: the next append drops four lines from the top, so
    // the same value would point at another line.
    const QString in_sight = window.top_line();
    window.append(numbered_lines(601, 605));
    QTRY_COMPARE(window.last_line(), QStringLiteral("Ann says: line 604"));
    // 605 lines are now in the log, so 605 - 500 = 105 is the first shown.
    QCOMPARE(window.first_line(), QStringLiteral("Ann says: line 105"));
    QCOMPARE(window.top_line(), in_sight);
    QVERIFY(bar->value() < bar->maximum());
  }

  void settings_change_applies_and_following_goes_on() {
    LiveWindow window(say("Ann", "hello") + tell("psst"));
    window.click(QStringLiteral("btn_live"));
    QTRY_COMPARE(window.counts(), QStringLiteral("Live: 1 lines kept out of 2 original lines"));
    window.click(QStringLiteral("btn_chan_toggle_TELL"));
    QTRY_COMPARE(window.counts(), QStringLiteral("Live: 2 lines kept out of 2 original lines"));
    // The TELL line was read before the toggle changed, so the log has to be cleaned again from
    // its start for it to appear.
    QCOMPARE(window.preview()->toPlainText(),
             QStringLiteral("Ann says: hello\nBob tells you: psst"));
    window.append(tell("again"));
    QTRY_COMPARE(window.last_line(), QStringLiteral("Bob tells you: again"));
    // Three blocks show that the append added one line and repeated none.
    QCOMPARE(window.preview()->document()->blockCount(), 3);
  }

  void replaced_log_is_followed_from_its_start() {
    LiveWindow window(say("Ann", "old file"));
    window.click(QStringLiteral("btn_live"));
    QTRY_COMPARE(window.last_line(), QStringLiteral("Ann says: old file"));
    const QString other = file_in(window.dir, QStringLiteral("new.txt"));
    // The new log is complete before it takes the old name, so the follower cannot meet it half
    // written.
    write_bytes(other, say("Bob", "new file"));
#ifdef _WIN32
    // Windows 10 frees a deleted file's name at once (POSIX delete semantics on NTFS),
    // though the follower holds it open, shared for deletion; then the new log takes it.
    if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
      QSKIP("Wine keeps a deleted file's name until its last handle is closed");
    }
    std::error_code error;
    std::filesystem::remove(vorlen::ui::path_from_text(window.input), error);
    QVERIFY2(!error, error.message().c_str());
    std::filesystem::rename(vorlen::ui::path_from_text(other),
                            vorlen::ui::path_from_text(window.input), error);
    QVERIFY2(!error, error.message().c_str());
#else
    // On POSIX systems rename replaces the existing target in one step, so no removal is needed
    // first.
    QVERIFY(std::rename(QFile::encodeName(other).constData(),
                        QFile::encodeName(window.input).constData()) == 0);
#endif
    QTRY_COMPARE(window.last_line(), QStringLiteral("Bob says: new file"));
    // The old file's text stays and the new file's lines come after it.
    QCOMPARE(window.preview()->toPlainText(),
             QStringLiteral("Ann says: old file\nBob says: new file"));
    QVERIFY(window.counts().contains(QStringLiteral("was replaced by another file")));
  }

  void live_off_stops_following() {
    LiveWindow window(say("Ann", "hello") + tell("psst"));
    window.click(QStringLiteral("btn_live"));
    QTRY_COMPARE(window.last_line(), QStringLiteral("Ann says: hello"));
    QVERIFY(window.pane()->live_following());
    window.click(QStringLiteral("btn_live"));
    // Checked without waiting: following must have ended by the time the click returns.
    QVERIFY(!window.pane()->live_following());
    QTRY_COMPARE(window.counts(),
                 QStringLiteral("Processing done! (1 lines kept out of 2 original lines)"));
    window.append(say("Bob", "unseen"));
    // There is no change to poll for when nothing should happen, so pending events get a chance to
    // run before the checks.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!window.shows(QStringLiteral("unseen")));
    // The log now has three lines, but the count stays at the two read before Live went off.
    QCOMPARE(window.counts(),
             QStringLiteral("Processing done! (1 lines kept out of 2 original lines)"));
  }
};

VORLEN_UI_TEST(live_preview_test, LivePreviewTest)
#include "live_preview_test.moc"
