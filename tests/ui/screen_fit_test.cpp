// The window on small and scaled screens: it fits the screen, nothing on a tab page is
// cut at its sides or covered, and every control can be reached by scrolling the page
// up and down. ctest runs this file on a 1280x720 screen, and at a scale factor of 2 on
// a 1280x900 one (640x450 logical pixels); run alone, it checks the screen it is given.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QtTest>

#include "ui_test_main.h"
#include "window_probe.h"

namespace {

// The controls a player uses on a page: buttons, entries, choices.
QList<QWidget*> controls_of(QWidget* page) {
  QList<QWidget*> controls;
  for (QWidget* widget : page->findChildren<QWidget*>()) {
    const bool control = qobject_cast<QAbstractButton*>(widget) ||
                         qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                         qobject_cast<QAbstractSpinBox*>(widget);
    // A spin box's or a choice's own entry is reached with it.
    const bool part = qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) ||
                      qobject_cast<QComboBox*>(widget->parentWidget());
    if (control && !part && widget->isVisibleTo(page)) controls << widget;
  }
  return controls;
}

QString name_of(const QWidget* widget) {
  return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                        : widget->objectName();
}

// The width an entry has for its text, inside its frame and margins.
int text_room(QLineEdit* entry) {
  QStyleOptionFrame option;
  option.initFrom(entry);
  option.lineWidth = entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, entry);
  const QRect contents =
      entry->style()->subElementRect(QStyle::SE_LineEditContents, &option, entry);
  const QMargins margins = entry->textMargins();
  return contents.width() - margins.left() - margins.right() - 4;  // QLineEdit's own margin
}

}  // namespace

class ScreenFitTest : public QObject {
  Q_OBJECT

 private slots:
  void window_fits_the_screen() {
    TestWindow window;
    const QSize screen = window.gui->screen()->availableGeometry().size();
    QVERIFY2(window.gui->width() <= screen.width() && window.gui->height() <= screen.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(window.gui->width())
                            .arg(window.gui->height())
                            .arg(screen.width())
                            .arg(screen.height())));
    auto* notebook = window.find<QTabWidget>(QStringLiteral("ntb_file_selection"));
    QVERIFY(notebook->mapTo(window.gui.get(), QPoint(notebook->width(), 0)).x() <=
            window.gui->width());
    // The pane beside the notebook has the room its content needs, or is folded away.
    QWidget* pane = window.find(QStringLiteral("stk_panes"));
    QVERIFY2(pane->width() == 0 || pane->width() >= pane->minimumSizeHint().width(),
             qPrintable(QString::number(pane->width())));
  }

  void every_control_is_in_reach_data() {
    QTest::addColumn<QString>("tab");
    for (const char* tab :
         {"Single file input/output", "Multi file input/output", "Organise logs", "Search"}) {
      QTest::newRow(tab) << tab;
    }
  }
  // Scrolled to, each control lies between the page's sides and nothing covers it.
  void every_control_is_in_reach() {
    QFETCH(QString, tab);
    TestWindow window;
    QVERIFY(window.click_tab(tab));
    auto* notebook = window.find<QTabWidget>(QStringLiteral("ntb_file_selection"));
    auto* page = qobject_cast<QScrollArea*>(notebook->currentWidget());
    QVERIFY(page);
    QCOMPARE(page->horizontalScrollBar()->maximum(), 0);
    const QList<QWidget*> controls = controls_of(page->widget());
    QVERIFY(controls.size() >= 4);
    for (QWidget* control : controls) {
      page->ensureWidgetVisible(control, 0, 0);
      const QRect place(control->mapTo(page->viewport(), QPoint(0, 0)), control->size());
      QVERIFY2(place.left() >= 0 && place.right() < page->viewport()->width(),
               qPrintable(name_of(control)));
      QVERIFY2(page->viewport()->rect().contains(place.center()), qPrintable(name_of(control)));
      QWidget* over = window.widget_over(control);
      QVERIFY2(over == control || control->isAncestorOf(over),
               qPrintable(name_of(control) + QStringLiteral(" under ") +
                          (over ? name_of(over) : QStringLiteral("nothing"))));
    }
  }

  // The limits of a scene are written in full: "YYYY/MM/DD HH:MM:SS" fits each entry.
  void time_entries_show_a_whole_time_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("entry");
    QTest::newRow("From") << "Single file input/output"
                          << "ent_from";
    QTest::newRow("To") << "Single file input/output"
                        << "ent_to";
    QTest::newRow("search From") << "Search"
                                 << "ent_from_search";
    QTest::newRow("search To") << "Search"
                               << "ent_to_search";
  }
  void time_entries_show_a_whole_time() {
    QFETCH(QString, tab);
    QFETCH(QString, entry);
    TestWindow window;
    QVERIFY(window.click_tab(tab));
    auto* time = window.find<QLineEdit>(entry);
    const QString text = QStringLiteral("2024/05/01 20:00:00");
    QVERIFY2(text_room(time) >= time->fontMetrics().horizontalAdvance(text),
             qPrintable(QStringLiteral("%1 < %2")
                            .arg(text_room(time))
                            .arg(time->fontMetrics().horizontalAdvance(text))));
  }
};

VORLEN_UI_TEST(screen_fit_test, ScreenFitTest)
#include "screen_fit_test.moc"
