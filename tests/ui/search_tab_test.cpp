// The Search tab through its widgets: the hits, the running search, the preview of a
// hit, "Open scene", the filters and the refusals.
#include <QAbstractItemModel>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "search_hit_model.h"
#include "search_job.h"
#include "search_tab.h"
#include "ui_test_main.h"
#include "window_probe.h"

namespace {

using vorlen::ui::SearchHitModel;
using vorlen::ui::SearchJob;
using vorlen::ui::SearchRequest;
using vorlen::ui::SearchTab;

// A day of Anna's, as the organiser files it: four scenes, cut by pauses of more than
// 20 minutes.
const QByteArray anna_day =
    "2024/05/01 19:00:00 (SAY) * Bob says: early words\n"
    "2024/05/01 20:00:00 (SAY) * Anna says: hello there\n"
    "2024/05/01 20:10:00 (SAY) * Bob says: the @{F00F}lantern@{FFFF} is lit\n"
    "2024/05/01 20:12:00 (TELL) * Bob tells you: a lantern secret\n"
    "2024/05/01 20:25:00 (SAY) * You say: Grüße, LANTERN and lantern\n"
    "2024/05/01 21:00:00 (SAY) * Bob says: later words\n";
// The only line of a second character's log, on a third channel and a month later, so that
// channel, speaker and date filters can each tell it from Anna's lines.
const QByteArray cy_day = "2024/06/02 08:00:00 (SHOUT) * Cy shouts: a lantern, far away\n";

// A window on the Search tab with an archive of two logs, one for each character. The tests start
// searches with search(), which returns when the search is over, or with start_held(), which
// leaves it running, and read the results through the table's model.
struct SearchWindow : TestWindow {
  QTemporaryDir dir;
  QString archive = file_in(dir, QStringLiteral("sorted"));
  QString anna_log = file_in(dir, QStringLiteral("sorted/anna/2024/05/log_anna_2024_05_01.log"));
  QString cy_log = file_in(dir, QStringLiteral("sorted/cy/2024/06/log_cy_2024_06_02.log"));

  SearchWindow() {
    // The folders come first, since writing a file does not create them.
    QDir().mkpath(archive + QStringLiteral("/anna/2024/05"));
    QDir().mkpath(archive + QStringLiteral("/cy/2024/06"));
    write_bytes(anna_log, anna_day);
    write_bytes(cy_log, cy_day);
    QVERIFY(click_tab(QStringLiteral("Search")));
  }
  SearchTab* tab() const { return find<SearchTab>(QStringLiteral("frm_search")); }
  QTableView* table() const { return find<QTableView>(QStringLiteral("tbl_hits_search")); }
  QAbstractItemModel* hits() const { return table()->model(); }
  int rows() const { return hits()->rowCount(); }
  QString cell(int row, int column) const { return hits()->index(row, column).data().toString(); }
  QString count() const { return find<QLabel>(QStringLiteral("lbl_count_search"))->text(); }
  QString search_text() const { return button(QStringLiteral("btn_search"))->text(); }
  QTextBrowser* preview() const { return find<QTextBrowser>(QStringLiteral("txt_preview")); }
  // Searches the archive for text and waits for the end; false when it goes on.
  [[nodiscard]] bool search(const QString& text) {
    set_entry("ent_text_search", text);
    set_entry("ent_input_search", archive);
    click(QStringLiteral("btn_search"));
    // Events go on being handled during the wait, so hits can reach the table. A refused search is
    // not running either, so this returns true for it as well; tests of refusals look at
    // dialogs.errors.
    return QTest::qWaitFor([this] { return !tab()->is_searching(); }, 60000);
  }
  // The first row whose message contains words, or -1. Tests find hits by their text and so do not
  // depend on the order in which the files are searched.
  int row_saying(const QString& words) const {
    for (int row = 0; row < rows(); ++row) {
      if (cell(row, SearchHitModel::message_column).contains(words)) return row;
    }
    return -1;
  }
};

// A search whose first run stops after its first hit, until released or cancelled.
struct HeldSearch {
  std::mutex mutex;
  std::condition_variable changed;
  // Guarded by mutex. The atomic fields below are read by the test without the lock while a search
  // runs.
  bool released = false;
  std::atomic<int> runs{0};
  std::atomic<bool> holding{false};
  std::atomic<bool> saw_cancel{false};
  // Goes up when a run has returned, cancelled or not. A test waits on it to know that the run
  // will send no more lines.
  std::atomic<int> ended{0};

  // Passes each line on as JobSink does, and stops the run inside line() after the first hit. As
  // the search goes through this call, blocking here holds the whole run.
  class Sink final : public vorlen::ui::JobSink {
   public:
    Sink(SearchJob& job, HeldSearch& held, bool hold)
        : JobSink(job), job_(job), held_(held), hold_(hold) {}
    void line(const vorlen::SearchLine& line) override {
      // Passed on before the hold, so the window can show this hit while the run stands still.
      JobSink::line(line);
      // The exchange is reached only on a hit and clears hold_, so a run is held once at most and
      // lines without a hit never use the hold up.
      if (!line.hit || !std::exchange(hold_, false)) return;
      held_.hold(job_);
    }

   private:
    SearchJob& job_;
    HeldSearch& held_;
    bool hold_;
  };

  void operator()(SearchJob& job, const SearchRequest& request) {
    // Only the first run sees 0 here; a second search started meanwhile runs straight through.
    Sink sink(job, *this, runs++ == 0);
    vorlen::ui::run_search(job, request.paths, request.options, sink);
    ++ended;
  }
  // Blocks the run until release() or a cancel, and notes which of the two ended it.
  void hold(const SearchJob& job) {
    holding = true;
    std::unique_lock lock(mutex);
    while (!released && !job.cancel_requested()) {
      // A cancel does not notify changed, so the wait ends every 10 ms to ask the job again. The
      // loop also takes care of wake-ups without a cause.
      changed.wait_for(lock, std::chrono::milliseconds(10));
    }
    // Set before the run can end, so a test that has seen ended go up can rely on it. It stays
    // false when release() ended the hold.
    saw_cancel = job.cancel_requested();
    holding = false;
  }
  void release() {
    {
      // Set under the lock that the waiting loop holds while it checks, so the change cannot slip
      // in between its check and its wait.
      const std::lock_guard lock(mutex);
      released = true;
    }
    changed.notify_all();
  }
};

// Searches the archive for "lantern" through held, started by a click on Search or by
// a key in the folder entry.
void start_held(SearchWindow& window, HeldSearch& held, Qt::Key key = Qt::Key_unknown) {
  // The runner keeps a reference to held, so held has to live until its runs are over. It is set
  // before the click or key, which starts the search at once.
  window.tab()->set_runner(
      [&held](SearchJob& job, const SearchRequest& request) { held(job, request); });
  window.set_entry("ent_text_search", QStringLiteral("lantern"));
  window.set_entry("ent_input_search", window.archive);
  if (key == Qt::Key_unknown) {
    window.click(QStringLiteral("btn_search"));
  } else {
    QTest::keyClick(window.entry("ent_input_search"), key);
  }
}

}  // namespace

// The tests use the tab as a player does, by entries, buttons and keys, and read back the table,
// the count and the recorded error dialogs. Those about a search still running put a HeldSearch in
// place of the usual runner, so that it stands still at one hit for as long as the test needs.
class SearchTabTest : public QObject {
  Q_OBJECT

 private slots:
  void hits_show_time_character_speaker_and_the_match_in_bold() {
    SearchWindow window;
    // Upper case on purpose: two of the three hits have the word in lower case only.
    QVERIFY(window.search(QStringLiteral("LANTERN")));
    // TELL is not among the channels selected at start.
    QCOMPARE(window.rows(), 3);
    // Two hits in Anna's log and one in Cy's. The line with both LANTERN and lantern counts as one
    // hit.
    QVERIFY(window.count().startsWith(QStringLiteral("3 hits in 2 of 2 files")));
    QCOMPARE(window.search_text(), QStringLiteral("Search"));
    struct Row {
      const char* time;
      const char* character;
      const char* speaker;
      const char* message;
      const char* html;
    };
    // The colour codes around "lantern" in the log are gone from the message. The marked text has
    // each match in bold, in the case it was written in. A "You say" line keeps its words but has
    // the log's character as its speaker.
    const Row expected[] = {
        {"2024/05/01 20:10:00", "anna", "Bob", "Bob says: the lantern is lit",
         "Bob says: the <b>lantern</b> is lit"},
        {"2024/05/01 20:25:00", "anna", "anna", "You say: Grüße, LANTERN and lantern",
         "You say: Grüße, <b>LANTERN</b> and <b>lantern</b>"},
        {"2024/06/02 08:00:00", "cy", "Cy", "Cy shouts: a lantern, far away",
         "Cy shouts: a <b>lantern</b>, far away"},
    };
    for (const Row& want : expected) {
      const int row = window.row_saying(QString::fromUtf8(want.message));
      // Stops here if the hit is missing, before -1 is used as a row.
      QVERIFY2(row >= 0, want.message);
      QCOMPARE(window.cell(row, SearchHitModel::time_column), QString::fromUtf8(want.time));
      QCOMPARE(window.cell(row, SearchHitModel::character_column),
               QString::fromUtf8(want.character));
      QCOMPARE(window.cell(row, SearchHitModel::speaker_column), QString::fromUtf8(want.speaker));
      QCOMPARE(window.cell(row, SearchHitModel::message_column), QString::fromUtf8(want.message));
      QCOMPARE(window.hits()
                   ->index(row, SearchHitModel::message_column)
                   .data(SearchHitModel::marked_html_role)
                   .toString(),
               QString::fromUtf8(want.html));
    }
  }

  void channel_toggles_and_filters_narrow_the_search() {
    SearchWindow window;
    window.click(QStringLiteral("btn_chan_toggle_TELL"));
    QVERIFY(window.search(QStringLiteral("lantern")));
    // The three hits found with the starting channels, and the TELL line.
    QCOMPARE(window.rows(), 4);
    QVERIFY(window.row_saying(QStringLiteral("a lantern secret")) >= 0);

    window.click(QStringLiteral("btn_chan_toggle_SAY"));
    QVERIFY(window.search(QStringLiteral("lantern")));
    QCOMPARE(window.rows(), 2);  // the TELL and the SHOUT line
    QCOMPARE(window.row_saying(QStringLiteral("is lit")), -1);

    // Several speakers are parted by commas, and case does not matter: CY finds Cy.
    window.set_entry("ent_speaker_search", QStringLiteral("nobody, CY"));
    // A date without a time is taken as well; Cy's line at 08:00 on that day is still inside,
    // while the TELL line of 1 May is not.
    window.set_entry("ent_from_search", QStringLiteral("2024/06/02"));
    QVERIFY(window.search(QStringLiteral("lantern")));
    QCOMPARE(window.rows(), 1);
    QCOMPARE(window.cell(0, SearchHitModel::speaker_column), QStringLiteral("Cy"));
    // One day before From, which still stands, so the search is refused. search() returns true all
    // the same, and the dialog is the proof.
    window.set_entry("ent_to_search", QStringLiteral("2024/06/01"));
    QVERIFY(window.search(QStringLiteral("lantern")));
    QCOMPARE(window.dialogs.errors.size(), 1);
    QVERIFY(window.dialogs.errors[0].message.contains(QStringLiteral("is after To")));
  }

  // The word for "you" in English, French and German and in mixed case, though the logs themselves
  // are in English.
  void you_as_the_speaker_finds_each_logs_own_character_data() {
    QTest::addColumn<QString>("speaker");
    QTest::newRow("you") << QStringLiteral("you");
    QTest::newRow("Vous") << QStringLiteral("Vous");
    QTest::newRow("DU") << QStringLiteral("DU");
  }
  void you_as_the_speaker_finds_each_logs_own_character() {
    QFETCH(QString, speaker);
    SearchWindow window;
    QTest::keyClicks(window.entry("ent_speaker_search"), speaker);
    QVERIFY(window.search(QStringLiteral("lantern")));
    // Anna's "You" line, and Cy's line in Cy's own log; none of Bob's.
    QCOMPARE(window.rows(), 2);
    const int own = window.row_saying(QStringLiteral("You say: Grüße"));
    QVERIFY(own >= 0);
    QCOMPARE(window.cell(own, SearchHitModel::character_column), QStringLiteral("anna"));
    // This line says "Cy", not "You", and is found because the log is Cy's own: the filter goes by
    // who speaks, not by the word in the line.
    QVERIFY(window.row_saying(QStringLiteral("Cy shouts")) >= 0);
  }

  void refusals_name_the_problem_and_search_nothing_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("said");
    QTest::newRow("no folder") << QString() << QString() << QStringLiteral("Choose the folder");
    QTest::newRow("missing folder") << QStringLiteral("/no/such/folder/here") << QString()
                                    << QStringLiteral("/no/such/folder/here");
    // The test puts the window's own folder in place of "archive", since its temporary path is not
    // known when the rows are made.
    QTest::newRow("not a time") << QStringLiteral("archive") << QStringLiteral("yesterday")
                                << QStringLiteral("From yesterday: not a time");
  }
  void refusals_name_the_problem_and_search_nothing() {
    QFETCH(QString, folder);
    QFETCH(QString, from);
    QFETCH(QString, said);
    SearchWindow window;
    QVERIFY(window.search(QStringLiteral("lantern")));
    // These three hits are what a refused search must leave alone.
    QCOMPARE(window.rows(), 3);
    window.set_entry("ent_from_search", from);
    // A search for "words" would find two lines, "early words" and "later words", so three rows at
    // the end show that none was run.
    window.set_entry("ent_text_search", QStringLiteral("words"));
    window.set_entry("ent_input_search",
                     folder == QStringLiteral("archive") ? window.archive : folder);
    QTest::keyClick(window.entry("ent_text_search"), Qt::Key_Return);
    // Compared without a wait: the refusal comes while the key is being handled.
    QCOMPARE(window.dialogs.errors.size(), 1);
    QCOMPARE(window.dialogs.errors[0].title, QStringLiteral("Search refused"));
    QVERIFY2(window.dialogs.errors[0].message.contains(said),
             qPrintable(window.dialogs.errors[0].message));
    QVERIFY(!window.tab()->is_searching());
    QCOMPARE(window.rows(), 3);  // the last search's hits stay
  }

  void hits_appear_while_the_search_runs() {
    SearchWindow window;
    HeldSearch held;
    start_held(window, held, Qt::Key_Enter);
    QTRY_VERIFY(held.holding);
    // The run can be at its hold before the window has taken in the hit, so the row is waited for
    // separately.
    QTRY_COMPARE(window.rows(), 1);
    QVERIFY(window.tab()->is_searching());
    QVERIFY(window.search_text().startsWith(QStringLiteral("Searching...")));
    QVERIFY(window.count().startsWith(QStringLiteral("1 hit so far")));
    QVERIFY(window.button(QStringLiteral("btn_cancel_search"))->isVisible());
    held.release();
    QTRY_VERIFY(!window.tab()->is_searching());
    // All hits are in the table by the time the tab says that the search is over, so no further
    // wait is needed.
    QCOMPARE(window.rows(), 3);
    QVERIFY(window.count().startsWith(QStringLiteral("3 hits")));
    QVERIFY(!held.saw_cancel);
    QVERIFY(!window.button(QStringLiteral("btn_cancel_search"))->isVisible());
  }

  void cancel_and_escape_stop_the_search_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
  }
  void cancel_and_escape_stop_the_search() {
    QFETCH(bool, escape);
    SearchWindow window;
    HeldSearch held;
    start_held(window, held);
    QTRY_COMPARE(window.rows(), 1);
    if (escape) {
      // An entry gets the keyboard focus only in an active window, so the window is activated
      // before the key is sent.
      window.gui->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window.gui.get()));
      window.entry("ent_text_search")->setFocus();
      QTest::keyClick(window.entry("ent_text_search"), Qt::Key_Escape);
    } else {
      window.click(QStringLiteral("btn_cancel_search"));
    }
    // No wait here: the tab counts the search as over at once, even if the run itself needs up to
    // 10 ms more to notice the cancel.
    QVERIFY(!window.tab()->is_searching());
    QVERIFY2(window.count().startsWith(QStringLiteral("Stopped: 1 hit")),
             qPrintable(window.count()));
    QCOMPARE(window.search_text(), QStringLiteral("Search"));
    // saw_cancel is written before ended goes up, so it can be read after this wait.
    QTRY_COMPARE(held.ended.load(), 1);
    QVERIFY(held.saw_cancel);
    // Delivers whatever the run had posted before it ended; a late hit would turn up in the table
    // now and break the count below.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(window.rows(), 1);  // nothing of the stopped search comes later
  }

  void new_search_stops_the_one_going() {
    SearchWindow window;
    HeldSearch held;
    start_held(window, held);
    QTRY_COMPARE(window.rows(), 1);
    window.set_entry("ent_text_search", QStringLiteral("words"));
    // Ctrl+Return starts a search from the table too, outside the entries. The first run is still
    // held at this point, so only a cancel can end it.
    QTest::keyClick(window.table(), Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY(!window.tab()->is_searching());
    // Both runs have to be over, the stopped one and the new one, before the rows are final.
    QTRY_COMPARE(held.ended.load(), 2);
    QVERIFY(held.saw_cancel);
    QCoreApplication::sendPostedEvents();
    // Only the two lines with "words"; the lantern hit of the stopped search has been cleared
    // away.
    QCOMPARE(window.rows(), 2);
    QVERIFY(window.row_saying(QStringLiteral("early words")) >= 0);
    QVERIFY(window.row_saying(QStringLiteral("later words")) >= 0);
    QVERIFY(window.count().startsWith(QStringLiteral("2 hits")));
  }

  void long_lines_and_many_hits_are_cut_short() {
    SearchWindow window;
    QByteArray long_line = "2024/05/03 10:00:00 (SAY) * Bob says: ";
    // Characters of two and three bytes in UTF-8, so a cut at a fixed number of bytes could fall
    // inside one and leave a replacement character.
    for (int i = 0; i < 300; ++i) long_line += "\xC3\xBC\xE2\x82\xAC ";  // "ü€ "
    long_line += "the needle";
    // As much text after the needle as before it, about 900 characters on each side, so the
    // message has to be cut at both ends.
    for (int i = 0; i < 300; ++i) long_line += " \xE2\x82\xAC\xC3\xBC";
    QByteArray many = long_line + "\n";
    // Five lines more than the table shows. The long line is the first of them, which is why the
    // loop below starts at 1.
    const int lines = static_cast<int>(vorlen::ui::max_shown_hits) + 5;
    for (int i = 1; i < lines; ++i) many += "2024/05/03 11:00:00 (SAY) * Bob says: hay\n";
    write_bytes(window.anna_log, many);
    // Leaves one file in the archive, so the count speaks of 1 of 1 file.
    QFile::remove(window.cy_log);

    QVERIFY(window.search(QStringLiteral("needle")));
    QCOMPARE(window.rows(), 1);
    const QString message = window.cell(0, SearchHitModel::message_column);
    QVERIFY(message.startsWith(QStringLiteral("\u2026")));
    QVERIFY(message.endsWith(QStringLiteral("\u2026")));
    QVERIFY(message.size() < 400);
    QVERIFY(!message.contains(QChar::ReplacementCharacter));  // cut between characters
    QVERIFY(window.hits()
                ->index(0, SearchHitModel::message_column)
                .data(SearchHitModel::marked_html_role)
                .toString()
                .contains(QStringLiteral("<b>needle</b>")));

    QVERIFY(window.search(QString()));  // every line
    // The table stops at its limit while the count goes on to the true total: 20,000 rows for
    // 20,005 hits.
    QCOMPARE(window.rows(), static_cast<int>(vorlen::ui::max_shown_hits));
    QVERIFY2(window.count().startsWith(QStringLiteral("20,005 hits in 1 of 1 file (the first "
                                                      "20,000 shown)")),
             qPrintable(window.count()));
  }

  void selecting_a_hit_shows_it_in_its_context() {
    SearchWindow window;
    QByteArray long_day;
    for (int i = 0; i < 40; ++i) {
      // One line a minute from 10:10 to 10:49. Line i is at minute 10 + i, which puts the needle
      // at 10:30.
      long_day += "2024/05/02 10:" + QByteArray::number(10 + i) + ":00 (SAY) * Bob says: line " +
                  QByteArray::number(i) + (i == 20 ? " with the needle" : "") + "\n";
    }
    // A further day in Anna's existing folder, written before the search so that it is found.
    write_bytes(window.archive + QStringLiteral("/anna/2024/05/log_anna_2024_05_02.log"), long_day);
    QVERIFY(window.search(QStringLiteral("needle")));
    QCOMPARE(window.rows(), 1);
    QVERIFY(!window.button(QStringLiteral("btn_open_scene"))->isEnabled());
    window.table()->selectRow(0);
    QVERIFY(window.button(QStringLiteral("btn_open_scene"))->isEnabled());
    // The preview is filled after the selection, so the copy below is taken only once the hit is
    // in it.
    QTRY_VERIFY(window.preview()->toPlainText().contains(QStringLiteral("with the needle")));
    const QString shown = window.preview()->toPlainText();
    QVERIFY(shown.contains(QStringLiteral("Bob says: line 12\n")));
    QVERIFY(shown.contains(QStringLiteral("Bob says: line 28")));
    QVERIFY(!shown.contains(QStringLiteral("line 11\n")));
    QVERIFY(!shown.contains(QStringLiteral("line 29")));
    QVERIFY(shown.startsWith(QStringLiteral("2024/05/02 10:22:00 (SAY) * Bob says: line 12")));
    const QString heading = window.find<QLabel>(QStringLiteral("lbl_preview_counts"))->text();
    QVERIFY2(heading.contains(QStringLiteral("log_anna_2024_05_02.log, line 21")),
             qPrintable(heading));
    // The hit's line is marked: bold, on its own background.
    QTextCursor cursor = window.preview()->document()->find(QStringLiteral("with the needle"));
    // find gives a null cursor when the text is missing, and its format would say nothing about
    // the hit.
    QVERIFY(!cursor.isNull());
    QVERIFY(cursor.charFormat().fontWeight() >= QFont::Bold);
    QTextCursor other = window.preview()->document()->find(QStringLiteral("line 19"));
    QVERIFY(other.charFormat().fontWeight() < QFont::Bold);
  }

  void open_scene_fills_the_single_file_tab_with_the_scene() {
    SearchWindow window;
    // The only line with these words is Bob's at 20:10, in the middle of a scene.
    QVERIFY(window.search(QStringLiteral("is lit")));
    QCOMPARE(window.rows(), 1);
    window.table()->selectRow(0);
    window.click(QStringLiteral("btn_open_scene"));
    QTRY_COMPARE(window.entry_text("ent_input"), window.anna_log);
    QCOMPARE(window.entry_text("ent_charname"), QStringLiteral("anna"));
    // The pause before 20:00 is 60 minutes and the one after 20:25 is 35, both over 20, so the
    // scene runs between them and leaves out the lines at 19:00 and 21:00.
    QCOMPARE(window.entry_text("ent_from"), QStringLiteral("2024/05/01 20:00:00"));
    QCOMPARE(window.entry_text("ent_to"), QStringLiteral("2024/05/01 20:25:00"));
    auto* notebook = window.find<QTabWidget>(QStringLiteral("ntb_file_selection"));
    QCOMPARE(notebook->tabText(notebook->currentIndex()),
             QStringLiteral("Single file input/output"));
    QTRY_VERIFY(window.preview()->toPlainText().contains(QStringLiteral("Anna says: hello there")));
    const QString shown = window.preview()->toPlainText();
    QVERIFY(shown.contains(QStringLiteral("Bob says: the lantern is lit")));
    // Letters outside ASCII come through from the file to the preview unchanged.
    QVERIFY(shown.contains(QStringLiteral("Grüße")));
    QVERIFY(!shown.contains(QStringLiteral("early words")));
    QVERIFY(!shown.contains(QStringLiteral("later words")));
    QVERIFY(window.dialogs.errors.isEmpty());
  }

  void folder_starts_as_the_organisers_output() {
    // A plain TestWindow, because SearchWindow opens the Search tab in its constructor, before the
    // organiser's output could be set.
    TestWindow window;
    window.set_entry("ent_output_orgalogs", QStringLiteral("/home/player/sorted"));
    QVERIFY(window.click_tab(QStringLiteral("Search")));
    QCOMPARE(window.entry_text("ent_input_search"), QStringLiteral("/home/player/sorted"));
    QVERIFY(window.click_tab(QStringLiteral("Organise logs")));
    window.set_entry("ent_output_orgalogs", QStringLiteral("/elsewhere"));
    QVERIFY(window.click_tab(QStringLiteral("Search")));
    // The folder is taken over on the first visit only; once the entry is filled, a later change
    // of the organiser's output does not replace it.
    QCOMPARE(window.entry_text("ent_input_search"), QStringLiteral("/home/player/sorted"));
  }
};

VORLEN_UI_TEST(search_tab_test, SearchTabTest)
#include "search_tab_test.moc"
