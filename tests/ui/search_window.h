#pragma once
// The Search tab's tests share an organised archive of two characters' days and a
// window on the Search tab with ways to search it and read the hits.
#include <QAbstractItemModel>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "search_hit_model.h"
#include "search_tab.h"
#include "window_probe.h"

// A day of Anna's, as the organiser files it: four scenes, cut by pauses of more than
// 20 minutes.
inline const QByteArray anna_day =
    "2024/05/01 19:00:00 (SAY) * Bob says: early words\n"
    "2024/05/01 20:00:00 (SAY) * Anna says: hello there\n"
    "2024/05/01 20:10:00 (SAY) * Bob says: the @{F00F}lantern@{FFFF} is lit\n"
    "2024/05/01 20:12:00 (TELL) * Bob tells you: a lantern secret\n"
    "2024/05/01 20:25:00 (SAY) * You say: Grüße, LANTERN and lantern\n"
    "2024/05/01 21:00:00 (SAY) * Bob says: later words\n";
inline const QByteArray cy_day = "2024/06/02 08:00:00 (SHOUT) * Cy shouts: a lantern, far away\n";

struct SearchWindow : TestWindow {
  QTemporaryDir dir;
  QString archive = file_in(dir, QStringLiteral("sorted"));
  QString anna_log = file_in(dir, QStringLiteral("sorted/anna/2024/05/log_anna_2024_05_01.log"));
  QString cy_log = file_in(dir, QStringLiteral("sorted/cy/2024/06/log_cy_2024_06_02.log"));

  SearchWindow() {
    QDir().mkpath(archive + QStringLiteral("/anna/2024/05"));
    QDir().mkpath(archive + QStringLiteral("/cy/2024/06"));
    write_bytes(anna_log, anna_day);
    write_bytes(cy_log, cy_day);
    QVERIFY(click_tab(QStringLiteral("Search")));
  }
  vorlen::ui::SearchTab* tab() const {
    return find<vorlen::ui::SearchTab>(QStringLiteral("frm_search"));
  }
  QTableView* table() const { return find<QTableView>(QStringLiteral("tbl_hits_search")); }
  QAbstractItemModel* hits() const { return table()->model(); }
  int rows() const { return hits()->rowCount(); }
  QString cell(int row, int column) const { return hits()->index(row, column).data().toString(); }
  QString count() const { return find<QLabel>(QStringLiteral("lbl_count_search"))->text(); }
  QString search_text() const { return button(QStringLiteral("btn_search"))->text(); }
  QTextBrowser* preview() const { return find<QTextBrowser>(QStringLiteral("txt_preview")); }
  QTextBrowser* context() const { return find<QTextBrowser>(QStringLiteral("txt_context_search")); }
  // Searches the archive for text and waits for the end; false when it goes on.
  [[nodiscard]] bool search(const QString& text) {
    set_entry("ent_text_search", text);
    set_entry("ent_input_search", archive);
    click(QStringLiteral("btn_search"));
    return QTest::qWaitFor([this] { return !tab()->is_searching(); }, 60000);
  }
  int row_saying(const QString& words) const {
    for (int row = 0; row < rows(); ++row) {
      if (cell(row, vorlen::ui::SearchHitModel::message_column).contains(words)) return row;
    }
    return -1;
  }
};
