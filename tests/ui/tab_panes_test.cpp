// The pane beside the notebook follows the tab: the single-file tab's preview, the
// multi-file tab's list of files with their results, the organise tab's report and
// archive, and the Search tab's hit in its context.
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include "search_hit_model.h"
#include "search_tab.h"
#include "ui_test_main.h"
#include "window_probe.h"

namespace {

struct PaneWindow : TestWindow {
  QTemporaryDir dir;

  QString path(const QString& relative) const { return file_in(dir, relative); }
  QString add_file(const QString& relative, const QByteArray& bytes) const {
    QDir(dir.path()).mkpath(QFileInfo(relative).path());
    write_bytes(path(relative), bytes);
    return path(relative);
  }
  QWidget* shown_pane() const {
    return find<QStackedWidget>(QStringLiteral("stk_panes"))->currentWidget();
  }
  QTreeWidget* list(const char* name) const { return find<QTreeWidget>(QString::fromLatin1(name)); }
  QString label_text(const char* name) const {
    return find<QLabel>(QString::fromLatin1(name))->text();
  }
};

// The rows of a list, each its cells joined with " | ".
QStringList rows_of(QTreeWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QStringList cells;
    for (int column = 0; column < list->columnCount(); ++column) {
      cells << list->topLevelItem(i)->text(column);
    }
    rows << cells.join(QStringLiteral(" | "));
  }
  return rows;
}

}  // namespace

class TabPanesTest : public QObject {
  Q_OBJECT

 private slots:
  // A pane never shows another tab's messages: the preview's word on a missing
  // single-file input stays with the single-file tab.
  void each_tab_shows_its_own_pane_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("pane");
    QTest::newRow("single") << "Single file input/output"
                            << "spl_scenes";
    QTest::newRow("multi") << "Multi file input/output"
                           << "frm_pane_multi";
    QTest::newRow("organise") << "Organise logs"
                              << "frm_pane_orgalogs";
    QTest::newRow("search") << "Search"
                            << "frm_pane_search";
  }
  void each_tab_shows_its_own_pane() {
    QFETCH(QString, tab);
    QFETCH(QString, pane);
    PaneWindow window;
    window.set_entry("ent_input", window.path(QStringLiteral("missing.txt")));
    auto* preview_counts = window.find<QLabel>(QStringLiteral("lbl_preview_counts"));
    QTRY_VERIFY(!preview_counts->text().isEmpty());
    QVERIFY(window.click_tab(QStringLiteral("Organise logs")));  // from elsewhere
    QVERIFY(window.click_tab(tab));
    QCOMPARE(window.shown_pane()->objectName(), pane);
    QVERIFY(window.find(pane)->isVisible());
    QCOMPARE(preview_counts->isVisible(), pane == QStringLiteral("spl_scenes"));
  }

  // Each file of the list with its result as the run went, and the run's summary.
  void multi_file_pane_lists_each_files_result() {
    PaneWindow window;
    QVERIFY(window.click_tab(QStringLiteral("Multi file input/output")));
    const QString good = window.add_file(QStringLiteral("log_Anna_1.txt"),
                                         "2023/01/15 12:34:56 (SAY) * You say: hello\n"
                                         "2023/01/15 12:35:00 (OOC) * Bob: off topic\n");
    const QString missing = window.path(QStringLiteral("log_Bob_gone.txt"));
    QVERIFY(QDir(window.dir.path()).mkpath(QStringLiteral("out")));
    window.set_entry("ent_output_multi", window.path(QStringLiteral("out")));
    window.set_entry("ent_input_multi", good + QLatin1Char(';') + missing);
    QCOMPARE(rows_of(window.list("lst_files_multi")),
             (QStringList{good + QStringLiteral(" | "), missing + QStringLiteral(" | ")}));
    QVERIFY(window.click_and_finish(QStringLiteral("btn_process")));
    QCOMPARE(rows_of(window.list("lst_files_multi")),
             (QStringList{good + QStringLiteral(" | 1 of 2 lines kept"),
                          missing + QStringLiteral(" | Not found")}));
    QCOMPARE(window.label_text("lbl_summary_multi"),
             QStringLiteral("1 of 2 files cleaned, 1 not."));
  }

  // One file of one line: the counts in the singular.
  void multi_file_pane_counts_one_in_the_singular() {
    PaneWindow window;
    QVERIFY(window.click_tab(QStringLiteral("Multi file input/output")));
    const QString log = window.add_file(QStringLiteral("log_Anna_1.txt"),
                                        "2023/01/15 12:34:56 (SAY) * You say: hello\n");
    QVERIFY(QDir(window.dir.path()).mkpath(QStringLiteral("out")));
    window.set_entry("ent_output_multi", window.path(QStringLiteral("out")));
    window.set_entry("ent_input_multi", log);
    QVERIFY(window.click_and_finish(QStringLiteral("btn_process")));
    QCOMPARE(rows_of(window.list("lst_files_multi")),
             QStringList{log + QStringLiteral(" | 1 of 1 line kept")});
    QCOMPARE(window.label_text("lbl_summary_multi"), QStringLiteral("1 of 1 file cleaned."));
  }

  // The run's report, the logs it refused with the reason, and the archive's
  // characters with their day count and range, the days of earlier runs counted too.
  void organise_pane_reports_the_run_and_the_archive() {
    PaneWindow window;
    QVERIFY(window.click_tab(QStringLiteral("Organise logs")));
    window.add_file(QStringLiteral("in/log_Anna_1.txt"),
                    "2024/05/01 20:00:00 (SAY) * a\n2024/05/03 20:00:00 (SAY) * b\n");
    window.add_file(QStringLiteral("in/log_Bob_1.txt"), "2023/12/31 23:00:00 (SAY) * c\n");
    window.add_file(QStringLiteral("out/anna/2024/04/log_anna_2024_04_20.log"), "earlier\n");
    // A file name that gives a character name no file can have: the log is left unread.
    const QString odd =
        window.add_file(QStringLiteral("in/log_..__x.txt"), "2023/03/03 (SAY) * d\n");
    window.set_entry("ent_input_orgalogs", window.path(QStringLiteral("in")));
    window.set_entry("ent_output_orgalogs", window.path(QStringLiteral("out")));
    QVERIFY(window.click_and_finish(QStringLiteral("btn_organise")));
    QVERIFY2(window.label_text("lbl_report_orgalogs").contains(QStringLiteral("3 lines")),
             qPrintable(window.label_text("lbl_report_orgalogs")));
    const QStringList refused = rows_of(window.list("lst_refused_orgalogs"));
    QCOMPARE(refused.size(), 1);
    QVERIFY2(refused[0].startsWith(odd + QStringLiteral(" | ")), qPrintable(refused[0]));
    QVERIFY(refused[0].size() > odd.size() + 3);  // with its reason
    QTRY_COMPARE(rows_of(window.list("lst_archive_orgalogs")),
                 (QStringList{QStringLiteral("anna | 3 | 2024/04/20 | 2024/05/03"),
                              QStringLiteral("bob | 1 | 2023/12/31 | 2023/12/31")}));
    QCOMPARE(window.label_text("lbl_archive_orgalogs"), QStringLiteral("2 characters"));
  }

  // An update that leaves a log unfiled, as it went under another name before, lists
  // it with both names.
  void organise_pane_lists_a_log_left_for_another_name() {
    PaneWindow window;
    QVERIFY(window.click_tab(QStringLiteral("Organise logs")));
    const QString bob =
        window.add_file(QStringLiteral("in/log_bob_1.txt"), "2023/01/15 12:00:00 (SAY) * a\n");
    window.add_file(QStringLiteral("in/sub/log_Ann_1.txt"), "2023/02/01 10:00:00 (SAY) * b\n");
    QVERIFY(QDir(window.dir.path()).mkpath(QStringLiteral("out")));
    window.set_entry("ent_input_orgalogs", window.path(QStringLiteral("in")));
    window.set_entry("ent_output_orgalogs", window.path(QStringLiteral("out")));
    window.click(QStringLiteral("btn_update_orgalogs"));
    QVERIFY(window.click_and_finish(QStringLiteral("btn_organise")));
    QCOMPARE(window.entry_text("ent_charname_orgalogs"), QStringLiteral("Ann"));
    QCOMPARE(window.list("lst_refused_orgalogs")->topLevelItemCount(), 0);
    QFile log(bob);
    QVERIFY(log.open(QIODevice::Append));
    log.write("2023/01/16 08:00:00 (SAY) * c\n");
    log.close();
    QVERIFY(window.click_and_finish(QStringLiteral("btn_organise")));
    QCOMPARE(rows_of(window.list("lst_refused_orgalogs")),
             QStringList{bob + QStringLiteral(" | filed under \"bob\" before, not under \"ann\"")});
    QVERIFY(window.list("lst_refused_orgalogs")->isVisible());
  }

  // The archive follows the output folder as it is typed, and says when it cannot be
  // read.
  void organise_pane_follows_the_output_folder() {
    PaneWindow window;
    QVERIFY(window.click_tab(QStringLiteral("Organise logs")));
    window.add_file(QStringLiteral("out/cy/2022/02/log_cy_2022_02_02.log"), "a\n");
    window.set_entry("ent_output_orgalogs", window.path(QStringLiteral("out")));
    QTRY_COMPARE(rows_of(window.list("lst_archive_orgalogs")),
                 QStringList{QStringLiteral("cy | 1 | 2022/02/02 | 2022/02/02")});
    window.set_entry("ent_output_orgalogs", window.path(QStringLiteral("nowhere")));
    QTRY_VERIFY(window.list("lst_archive_orgalogs")->topLevelItemCount() == 0);
    QVERIFY(window.label_text("lbl_archive_orgalogs").startsWith(QStringLiteral("The output")));
  }

  // The hits come in the order of the walk, which is not the order of time here; the
  // table shows them in time order, and a click on a column's header sorts by it.
  void search_hits_are_in_time_order_until_a_column_is_chosen() {
    PaneWindow window;
    window.add_file(QStringLiteral("logs/a_log_Zed_1.txt"),
                    "2025/03/01 10:00:00 (SAY) * Zed says: late lamp\n");
    window.add_file(QStringLiteral("logs/b_log_Amy_1.txt"),
                    "2020/01/01 10:00:00 (SAY) * Amy says: early lamp\n"
                    "2022/06/01 10:00:00 (SAY) * Amy says: middle lamp\n");
    QVERIFY(window.click_tab(QStringLiteral("Search")));
    window.set_entry("ent_text_search", QStringLiteral("lamp"));
    window.set_entry("ent_input_search", window.path(QStringLiteral("logs")));
    window.click(QStringLiteral("btn_search"));
    auto* tab = window.find<vorlen::ui::SearchTab>(QStringLiteral("frm_search"));
    QTRY_VERIFY(!tab->is_searching());
    auto* table = window.find<QTableView>(QStringLiteral("tbl_hits_search"));
    const auto column_texts = [table](int column) {
      QStringList texts;
      for (int row = 0; row < table->model()->rowCount(); ++row) {
        texts << table->model()->index(row, column).data().toString();
      }
      return texts;
    };
    using Model = vorlen::ui::SearchHitModel;
    QCOMPARE(column_texts(Model::message_column),
             (QStringList{QStringLiteral("Amy says: early lamp"),
                          QStringLiteral("Amy says: middle lamp"),
                          QStringLiteral("Zed says: late lamp")}));
    QHeaderView* header = table->horizontalHeader();
    const int speaker_x = header->sectionViewportPosition(Model::speaker_column) + 5;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(speaker_x, 5));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(speaker_x, 5));
    QCOMPARE(column_texts(Model::speaker_column).first(), QStringLiteral("Zed"));
    // The message column takes the width the others leave.
    QCOMPARE(header->sectionSize(Model::message_column),
             header->viewport()->width() - header->sectionPosition(Model::message_column));
  }

  // A click on a hit shows it in the Search tab's pane, with the scene around it; the
  // single-file preview stays as it was.
  void a_clicked_hit_is_shown_in_the_search_pane() {
    PaneWindow window;
    window.add_file(QStringLiteral("logs/log_Amy_1.txt"),
                    "2020/01/01 10:00:00 (SAY) * Amy says: before\n"
                    "2020/01/01 10:05:00 (SAY) * Amy says: the lamp\n"
                    "2020/01/01 10:09:00 (SAY) * Amy says: after\n"
                    "2020/01/01 12:00:00 (SAY) * Amy says: much later\n");
    const QString preview_before =
        window.find<QTextBrowser>(QStringLiteral("txt_preview"))->toPlainText();
    QVERIFY(window.click_tab(QStringLiteral("Search")));
    window.set_entry("ent_text_search", QStringLiteral("lamp"));
    window.set_entry("ent_input_search", window.path(QStringLiteral("logs")));
    QTest::keyClick(window.entry("ent_text_search"), Qt::Key_Return);
    auto* table = window.find<QTableView>(QStringLiteral("tbl_hits_search"));
    QTRY_COMPARE(table->model()->rowCount(), 1);
    QTRY_VERIFY(!window.find<vorlen::ui::SearchTab>(QStringLiteral("frm_search"))->is_searching());
    const QRect first = table->visualRect(table->model()->index(0, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first.center());
    auto* context = window.find<QTextBrowser>(QStringLiteral("txt_context_search"));
    QTRY_VERIFY(context->toPlainText().contains(QStringLiteral("Amy says: the lamp")));
    QVERIFY(context->toPlainText().contains(QStringLiteral("much later")));  // lines around
    QTRY_COMPARE(window.label_text("lbl_scene_search"),
                 QStringLiteral("Scene: the log's start to 2020/01/01 10:09:00"));
    QVERIFY(window.button(QStringLiteral("btn_open_scene"))->isVisible());
    QVERIFY(window.button(QStringLiteral("btn_open_scene"))->isEnabled());
    QCOMPARE(window.find<QTextBrowser>(QStringLiteral("txt_preview"))->toPlainText(),
             preview_before);
  }
};

VORLEN_UI_TEST(tab_panes_test, TabPanesTest)
#include "tab_panes_test.moc"
