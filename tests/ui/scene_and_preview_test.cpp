// The format choice, the scene row and the preview, through the widgets.
#include <QComboBox>
#include <QLabel>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "path_text.h"
#include "ui_test_main.h"
#include "window_probe.h"

namespace {

namespace preview = vorlen::ui::preview;

// Runs the window on a small log in a temporary folder and checks both the file written and the
// preview pane. A run is waited for inside process(), but a preview arrives later from a worker,
// so tests poll for its text or counts before they compare. HeldWorker takes the worker's place to
// make a slow preview on demand. The log's four lines are three messages: a coloured one before
// midnight, one after it with a second line that has no timestamp, and a TELL, which is off at the
// start.
const QByteArray scene_log =
    "2023/01/15 23:59:00 (SAY) * @{F00F}Ann@{FFFF} says: [hello]\n"
    "2023/01/16 00:00:30 (SAY) * Bob says: midnight\n"
    "and more\n"
    "2023/01/16 00:10:00 (TELL) * Bob tells you: later\n";

struct SceneWindow : TestWindow {
  // Members are initialised in the order declared, and input and output are built from dir, so it
  // has to come first.
  QTemporaryDir dir;
  QString input = file_in(dir, QStringLiteral("log_Ann_scene.txt"));
  QString output = file_in(dir, QStringLiteral("out.txt"));

  // Only the input is created; output is just a path until a test or a run writes it.
  SceneWindow() { write_bytes(input, scene_log); }
  QComboBox* format() const { return find<QComboBox>(QStringLiteral("cmb_format")); }
  QTextBrowser* preview() const { return find<QTextBrowser>(QStringLiteral("txt_preview")); }
  QString counts() const { return find<QLabel>(QStringLiteral("lbl_preview_counts"))->text(); }
  // Starts "Process!" on the scene log; false when the run has not ended after a minute.
  [[nodiscard]] bool process() {
    set_entry("ent_input", input);
    set_entry("ent_output", output);
    return click_and_finish(QStringLiteral("btn_process"));
  }
};

// A preview worker that holds the requests naming a given input until released.
struct HeldWorker {
  // Guards released alone. held_input is read without it, so it must be set before the worker is
  // installed.
  std::mutex mutex;
  std::condition_variable changed;
  QString held_input;
  bool released = false;
  // The counters are atomic because the test polls them while previews run on other threads.
  std::atomic<int> holding{0};
  std::atomic<int> finished{0};

  preview::Result operator()(const preview::Request& request) {
    if (vorlen::ui::text_from_path(request.input) == held_input) {
      // Counted before the wait, so the test can see that a preview is stuck here.
      ++holding;
      std::unique_lock lock(mutex);
      // The predicate covers a release that came before the wait, as well as wake-ups without a
      // notify.
      changed.wait(lock, [this] { return released; });
    }
    preview::Result result = preview::run(request);
    // Counted before the result is returned, so a full count does not yet mean that the window has
    // received it.
    ++finished;
    return result;
  }
  void release() {
    {
      // released is never reset: after this, requests for the held input pass straight through.
      std::lock_guard lock(mutex);
      released = true;
    }
    changed.notify_all();
  }
};

}  // namespace

class SceneAndPreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void format_is_text_by_default_and_writes_the_choice() {
    SceneWindow window;
    QCOMPARE(window.format()->currentText(), QStringLiteral("Text"));
    QCOMPARE(window.format()->count(), 4);
    QVERIFY(window.process());
    // "and more" is the rest of Bob's message, kept with it and written whole.
    QCOMPARE(read_written(window.output),
             QByteArray("Ann says: [hello]\nBob says: midnight\nand more\n"));
    window.format()->setCurrentText(QStringLiteral("BBCode"));
    window.click(QStringLiteral("btn_keep_color"));
    QVERIFY(window.process());
    // With colours kept, F00F becomes FF0000: the first three digits are each doubled. The three
    // bytes after "[" are a zero-width space, which keeps a forum from reading [hello] as a tag.
    // Bob's line has no colour code and gets no tags.
    QCOMPARE(read_written(window.output),
             QByteArray("[color=#FF0000]Ann[/color][color=#FFFFFF] says: [\xE2\x80\x8B"
                        "hello][/color]\nBob says: midnight\nand more\n"));
  }

  void scene_row_cuts_the_range_and_the_words() {
    SceneWindow window;
    // Cuts Ann's line at 23:59:00 and leaves Bob's at 00:00:30.
    window.set_entry("ent_from", QStringLiteral("2023/01/16 00:00"));
    // Commas separate the words; one match is enough and case is ignored, so MIDNIGHT finds
    // "midnight".
    window.set_entry("ent_contains", QStringLiteral("nothing here, MIDNIGHT"));
    QVERIFY(window.process());
    // "and more" holds neither word and is dropped, although the message it belongs to is kept.
    QCOMPARE(read_written(window.output), QByteArray("Bob says: midnight\n"));
    QCOMPARE(window.button(QStringLiteral("btn_process"))->text(),
             QStringLiteral("Processing done! (1 lines kept out of 4 original lines)"));
  }

  void refused_range_writes_nothing() {
    SceneWindow window;
    // Old content in the output shows whether a refused run truncates the file.
    write_bytes(window.output, "kept");
    window.set_entry("ent_from", QStringLiteral("2023/01/16"));
    window.set_entry("ent_to", QStringLiteral("2023/01/15 10:00"));
    // True here says only that the click was dealt with; the refusal shows in the recorded errors.
    QVERIFY(window.process());
    QCOMPARE(window.dialogs.errors.size(), 1);
    QVERIFY(window.dialogs.errors[0].message.contains(QStringLiteral("is after To")));
    QCOMPARE(read_bytes(window.output), QByteArray("kept"));
    // Text that is no date is refused as well. The errors add up, hence two below.
    window.set_entry("ent_to", QStringLiteral("tomorrow"));
    QVERIFY(window.process());
    QCOMPARE(window.dialogs.errors.size(), 2);
    QCOMPARE(read_bytes(window.output), QByteArray("kept"));
  }

  void preview_follows_a_toggle_and_a_new_input() {
    SceneWindow window;
    window.set_entry("ent_input", window.input);
    QTRY_VERIFY(window.preview()->toPlainText().contains(QStringLiteral("Bob says: midnight")));
    QVERIFY(window.preview()->toPlainText().contains(QStringLiteral("midnight\nand more\n")));
    QVERIFY(!window.preview()->toPlainText().contains(QStringLiteral("later")));
    // Ann's line, Bob's line and "and more" make three; the TELL is the fourth.
    QCOMPARE(window.counts(),
             QStringLiteral("Processing done! (3 lines kept out of 4 original lines)"));
    // Turns TELL on. The input is untouched, so the toggle alone has to bring a new preview.
    window.click(QStringLiteral("btn_chan_toggle_TELL"));
    QTRY_VERIFY(window.preview()->toPlainText().contains(QStringLiteral("Bob tells you: later")));

    const QString other = file_in(window.dir, QStringLiteral("log_Cy.txt"));
    write_bytes(other, "2023/01/17 10:00:00 (SAY) * Cy says: other log\n");
    window.set_entry("ent_input", other);
    // Compares the whole text, so nothing of the first log may remain.
    QTRY_COMPARE(window.preview()->toPlainText(), QStringLiteral("Cy says: other log\n"));
    QCOMPARE(read_bytes(window.input), scene_log);       // nothing written
    QCOMPARE(QDir(window.dir.path()).count(), 2u + 2u);  // . .. and the two logs
  }

  // "and more", the rest of Bob's SAY message, goes with it as the player types the
  // input and toggles channels.
  void preview_keeps_the_rest_of_a_message_with_its_first_line() {
    SceneWindow window;
    QLineEdit* input = window.entry("ent_input");
    input->setFocus();
    // Typed key by key, so the entry passes through many unfinished paths before the one that
    // names the log.
    QTest::keyClicks(input, window.input);
    QTRY_VERIFY(window.preview()->toPlainText().contains(QStringLiteral("midnight\nand more\n")));
    window.click(QStringLiteral("btn_chan_toggle_SAY"));
    // TELL is still off, so with SAY off too nothing is left, not even the line without a channel
    // of its own.
    QTRY_COMPARE(window.counts(),
                 QStringLiteral("Processing done! (0 lines kept out of 4 original lines)"));
    window.click(QStringLiteral("btn_chan_toggle_TELL"));
    QTRY_COMPARE(window.preview()->toPlainText(), QStringLiteral("Bob tells you: later\n"));
    window.click(QStringLiteral("btn_chan_toggle_SAY"));
    QTRY_COMPARE(window.counts(),
                 QStringLiteral("Processing done! (4 lines kept out of 4 original lines)"));
    // The trailing "Bob" is the TELL's, which proves that the second line stays between its own
    // message and the next.
    QVERIFY(window.preview()->toPlainText().contains(QStringLiteral("midnight\nand more\nBob")));
  }

  void preview_renders_html_and_stops_at_500_lines() {
    SceneWindow window;
    QByteArray many;
    for (int i = 0; i < 700; ++i)
      many += "2023/01/17 10:00:00 (SAY) * A says: " + QByteArray::number(i) + "\n";
    write_bytes(window.input, many);
    window.format()->setCurrentText(QStringLiteral("HTML"));
    window.set_entry("ent_input", window.input);
    QTRY_VERIFY(window.counts().contains(QStringLiteral("first 500 kept lines")));
    const QString shown = window.preview()->toPlainText();
    QVERIFY(shown.contains(QStringLiteral("A says: 499")));
    QVERIFY(!shown.contains(QStringLiteral("A says: 500")));
    QVERIFY(!shown.contains(QStringLiteral("<span")));  // rendered, not shown as source
  }

  void stale_preview_never_overwrites_a_newer_one() {
    SceneWindow window;
    HeldWorker worker;
    worker.held_input = window.input;
    // Installed before the input is set, so that the first preview already goes through it. The
    // lambda refers to worker because a mutex cannot be copied.
    window.gui->set_preview_worker(
        [&worker](const preview::Request& request) { return worker(request); });
    window.set_entry("ent_input", window.input);
    QTRY_COMPARE(worker.holding.load(), 1);  // the first preview is running
    const QString other = file_in(window.dir, QStringLiteral("log_Cy.txt"));
    write_bytes(other, "2023/01/17 10:00:00 (SAY) * Cy says: newer\n");
    window.set_entry("ent_input", other);
    // The newer preview must show while the older is still held, so it cannot be queued behind it.
    QTRY_COMPARE(window.preview()->toPlainText(), QStringLiteral("Cy says: newer\n"));
    worker.release();
    QTRY_COMPARE(worker.finished.load(), 2);
    // The stale result gets its chance to arrive: the workers end, then the events queued for the
    // window are delivered. Comparing any earlier could pass only because the result was still on
    // its way.
    window.gui->finish_preview_workers();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(window.preview()->toPlainText(), QStringLiteral("Cy says: newer\n"));
  }

  void preview_pane_can_be_collapsed() {
    SceneWindow window;
    auto* splitter = window.find<QSplitter>(QStringLiteral("spl_preview"));
    QVERIFY(splitter->isCollapsible(1));
    // Gives the whole width to the first pane and none to the preview, index 1, as dragging the
    // handle to the edge would.
    splitter->setSizes({splitter->width(), 0});
    QVERIFY(window.preview()->visibleRegion().isEmpty());
  }
};

VORLEN_UI_TEST(scene_and_preview_test, SceneAndPreviewTest)
#include "scene_and_preview_test.moc"
