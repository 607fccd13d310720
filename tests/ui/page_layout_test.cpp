// The tab pages: rows packed at the top whatever the window's height, and pages that
// scroll when the window is smaller than its content and do not when it fits.
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "ui_test_main.h"
#include "window_probe.h"

namespace {

// The gaps, in pixels, between the top of the tab frame and its first row and
// between each row and the next, in the order given.
QList<int> gaps_between(QWidget* tab, const QList<QWidget*>& rows) {
  QList<int> gaps;
  int above = 0;
  for (QWidget* row : rows) {
    const QRect place(row->mapTo(tab, QPoint(0, 0)), row->size());
    gaps << place.top() - above;
    above = place.bottom() + 1;
  }
  return gaps;
}

QScrollArea* page_of(TestWindow& window, const char* name) {
  return window.find<QScrollArea>(QString::fromLatin1(name));
}

bool scrolls(QScrollArea* page) {
  return page->verticalScrollBar()->maximum() > 0 || page->horizontalScrollBar()->maximum() > 0;
}

}  // namespace

class PageLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void organise_rows_stay_packed_at_the_top_data() {
    QTest::addColumn<QSize>("grow");
    QTest::newRow("normal size") << QSize(0, 0);
    QTest::newRow("enlarged") << QSize(200, 400);
  }
  void organise_rows_stay_packed_at_the_top() {
    QFETCH(QSize, grow);
    TestWindow window;
    window.gui->resize(window.gui->size() + grow);
    QVERIFY(window.click_tab(QStringLiteral("Organise logs")));
    QWidget* tab = window.find(QStringLiteral("frm_organise_logs"));
    const QList<QWidget*> rows = {window.entry("ent_input_orgalogs"),
                                  window.entry("ent_output_orgalogs"),
                                  window.find(QStringLiteral("frm_charname_orgalogs")),
                                  window.button(QStringLiteral("btn_update_orgalogs")),
                                  window.button(QStringLiteral("btn_organise"))};
    // The page is much taller than its rows: the other tabs hold the settings panel.
    QTRY_VERIFY(tab->height() > rows.last()->mapTo(tab, QPoint(0, 0)).y() + 100);
    for (const int gap : gaps_between(tab, rows)) {
      QVERIFY2(gap >= 0 && gap < 20, qPrintable(QString::number(gap)));
    }
  }

  void pages_fit_without_scrolling_at_the_normal_size() {
    TestWindow window;
    QVERIFY(window.gui->width() <= window.gui->screen()->availableGeometry().width());
    for (const char* page : {"scr_single_file", "scr_multi_file", "scr_organise_logs"}) {
      const auto* tab = page_of(window, page)->widget();
      QVERIFY2(!scrolls(page_of(window, page)), page);
      QVERIFY2(tab->height() >= tab->sizeHint().height(), page);
    }
    // The settings panel fills its tab's width, as it did before pages could scroll.
    QWidget* tab = window.find(QStringLiteral("frm_single_file"));
    QCOMPARE(window.find(QStringLiteral("frm_process_settings"))->width(),
             tab->rect().marginsRemoved(tab->layout()->contentsMargins()).width());
  }

  void a_page_scrolls_when_the_window_is_too_small() {
    TestWindow window;
    QScrollArea* page = page_of(window, "scr_single_file");
    QPushButton* process = window.button(QStringLiteral("btn_process"));
    const auto process_in_view = [&] {
      const QRect place(process->mapTo(page->viewport(), QPoint(0, 0)), process->size());
      return page->viewport()->rect().contains(place);
    };
    QVERIFY(process_in_view());
    window.gui->setMaximumSize(window.gui->width(), 250);
    QTRY_COMPARE(window.gui->height(), 250);
    QTRY_VERIFY(page->verticalScrollBar()->maximum() > 0);
    QVERIFY(!process_in_view());
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    QVERIFY(process_in_view());
    // Still starts a run: the empty input's box.
    QVERIFY(window.click_and_finish(QStringLiteral("btn_process")));
    QCOMPARE(window.dialogs.errors.size(), 1);
  }
};

VORLEN_UI_TEST(page_layout_test, PageLayoutTest)
#include "page_layout_test.moc"
