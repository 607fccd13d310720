// The Search tab's pane: the selected hit in its log's context, and "Open scene", which
// takes the scene around it to the single-file tab.
#include <QFont>
#include <QLabel>
#include <QTabWidget>
#include <QTextCursor>
#include <QtTest>

#include "search_window.h"
#include "ui_test_main.h"

// Both tests go the same way: search, select the only hit, then read what the selection or "Open
// scene" brought. The search is over when search() returns, but the context and the preview come
// later and are waited for.
class SearchHitPaneTest : public QObject {
  Q_OBJECT

 private slots:
  void selecting_a_hit_shows_it_in_its_context() {
    SearchWindow window;
    QByteArray long_day;
    for (int i = 0; i < 40; ++i) {
      long_day += "2024/05/02 10:" + QByteArray::number(10 + i) + ":00 (SAY) * Bob says: line " +
                  QByteArray::number(i) + (i == 20 ? " with the needle" : "") + "\n";
    }
    write_bytes(window.archive + QStringLiteral("/anna/2024/05/log_anna_2024_05_02.log"), long_day);
    QVERIFY(window.search(QStringLiteral("needle")));
    QCOMPARE(window.rows(), 1);
    // Without a selected hit there is no scene to open.
    QVERIFY(!window.button(QStringLiteral("btn_open_scene"))->isEnabled());
    window.table()->selectRow(0);
    QVERIFY(window.button(QStringLiteral("btn_open_scene"))->isEnabled());
    // The text is copied only after this wait; an earlier copy could miss the context.
    QTRY_VERIFY(window.context()->toPlainText().contains(QStringLiteral("with the needle")));
    const QString shown = window.context()->toPlainText();
    // Eight lines are shown on either side of the hit: 20 - 8 = 12 and 20 + 8 = 28, so 11 and 29
    // are left out.
    QVERIFY(shown.contains(QStringLiteral("Bob says: line 12\n")));
    QVERIFY(shown.contains(QStringLiteral("Bob says: line 28")));
    QVERIFY(!shown.contains(QStringLiteral("line 11\n")));
    QVERIFY(!shown.contains(QStringLiteral("line 29")));
    QVERIFY(shown.startsWith(QStringLiteral("2024/05/02 10:22:00 (SAY) * Bob says: line 12")));
    const QString heading = window.find<QLabel>(QStringLiteral("lbl_context_search"))->text();
    QVERIFY2(heading.contains(QStringLiteral("log_anna_2024_05_02.log, line 21")),
             qPrintable(heading));
    // The hit's line is marked: bold, on its own background.
    QTextCursor cursor = window.context()->document()->find(QStringLiteral("with the needle"));
    QVERIFY(!cursor.isNull());
    QVERIFY(cursor.charFormat().fontWeight() >= QFont::Bold);
    // The line just above the hit keeps its normal weight, so the mark does not spread over the
    // context.
    QTextCursor other = window.context()->document()->find(QStringLiteral("line 19"));
    QVERIFY(other.charFormat().fontWeight() < QFont::Bold);
  }

  void open_scene_fills_the_single_file_tab_with_the_scene() {
    SearchWindow window;
    QVERIFY(window.search(QStringLiteral("is lit")));
    QCOMPARE(window.rows(), 1);
    window.table()->selectRow(0);
    window.click(QStringLiteral("btn_open_scene"));
    QTRY_COMPARE(window.entry_text("ent_input"), window.anna_log);
    QCOMPARE(window.entry_text("ent_charname"), QStringLiteral("anna"));
    // From and To are the limits of the whole scene, not the time of the hit, which is why lines
    // without the sought text show in the preview below.
    QCOMPARE(window.entry_text("ent_from"), QStringLiteral("2024/05/01 20:00:00"));
    QCOMPARE(window.entry_text("ent_to"), QStringLiteral("2024/05/01 20:25:00"));
    auto* notebook = window.find<QTabWidget>(QStringLiteral("ntb_file_selection"));
    QCOMPARE(notebook->tabText(notebook->currentIndex()),
             QStringLiteral("Single file input/output"));
    // The preview is made from the entries after they are filled, so it gets a wait of its own.
    QTRY_VERIFY(window.preview()->toPlainText().contains(QStringLiteral("Anna says: hello there")));
    const QString shown = window.preview()->toPlainText();
    QVERIFY(shown.contains(QStringLiteral("Bob says: the lantern is lit")));
    QVERIFY(shown.contains(QStringLiteral("Grüße")));
    QVERIFY(!shown.contains(QStringLiteral("early words")));
    QVERIFY(!shown.contains(QStringLiteral("later words")));
    QVERIFY(window.dialogs.errors.isEmpty());
  }
};

VORLEN_UI_TEST(search_hit_pane_test, SearchHitPaneTest)
#include "search_hit_pane_test.moc"
