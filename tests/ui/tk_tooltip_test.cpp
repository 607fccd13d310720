// The category buttons' tooltips: when they appear, where, what they show, and that
// a press hides them while the button still toggles.
#include <QEnterEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

#include "tk_tooltip.h"
#include "window_probe.h"

namespace {

QPushButton* category_button(TestWindow& window, const char* code) {
  return window.button(QStringLiteral("btn_sys_toggle_") + QLatin1String(code));
}

CreateToolTip* tooltip_of(QWidget* widget) {
  auto* tip = widget->findChild<CreateToolTip*>(QStringLiteral("ttp_sys"));
  if (!tip) qFatal("no tooltip on %s", qPrintable(widget->objectName()));
  return tip;
}

void pointer_enters(QWidget* widget) {
  const QPointF inside(widget->width() / 2.0, widget->height() / 2.0);
  QEnterEvent event(inside, inside, widget->mapToGlobal(inside));
  QApplication::sendEvent(widget, &event);
}

void pointer_leaves(QWidget* widget) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

class TkTooltipTest : public QObject {
  Q_OBJECT

 private slots:
  void every_category_button_has_its_description() {
    TestWindow window;
    for (const auto& category : vorlen::system_info_categories) {
      CreateToolTip* tip = tooltip_of(category_button(window, category.code.data()));
      QCOMPARE(tip->text(), QString::fromUtf8(category.description.data(),
                                              static_cast<qsizetype>(category.description.size())));
      QCOMPARE(tip->waittime(), 200);
      QCOMPARE(tip->wraplength(), 180);
    }
  }

  void tip_appears_after_the_wait_at_the_corner() {
    TestWindow window;
    QPushButton* button = category_button(window, "XP");
    CreateToolTip* tip = tooltip_of(button);
    pointer_enters(button);
    QVERIFY(tip->waiting());
    QVERIFY(!tip->tip_window());
    QTRY_VERIFY(tip->tip_window());
    QLabel* shown = tip->tip_window();
    QVERIFY(shown->isVisible());
    QVERIFY(shown->isWindow());
    QVERIFY(shown->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(shown->text(), QStringLiteral("XP Gain"));
    QCOMPARE(shown->pos(),
             button->mapToGlobal(QPoint(button->width() - 10, button->height() - 10)));
    QVERIFY(shown->alignment() & Qt::AlignLeft);
    const QImage image = shown->grab().toImage();
    QCOMPARE(image.pixelColor(0, image.height() / 2).name(), QStringLiteral("#000000"));  // border
    QCOMPARE(image.pixelColor(1, 1).name(), QStringLiteral("#ffffff"));

    pointer_leaves(button);
    QVERIFY(!tip->tip_window());
    QVERIFY(!tip->waiting());
  }

  void long_description_is_wrapped_not_cut() {
    TestWindow window;
    QPushButton* button = category_button(window, "ISE2");  // "Item special effect centered text"
    CreateToolTip* tip = tooltip_of(button);
    pointer_enters(button);
    QTRY_VERIFY(tip->tip_window());
    QLabel* shown = tip->tip_window();
    QVERIFY(shown->wordWrap());
    QCOMPARE(shown->text(), QStringLiteral("Item special effect centered text"));
    const QFontMetrics metrics(shown->font());
    QVERIFY(metrics.horizontalAdvance(shown->text()) > 180);  // the fixture needs wrapping
    QVERIFY2(shown->width() <= 180 + 4, qPrintable(QString::number(shown->width())));
    QVERIFY(shown->height() >= 2 * metrics.lineSpacing());
  }

  void press_hides_the_tip_and_the_button_still_toggles() {
    TestWindow window;
    QPushButton* button = category_button(window, "ZON");
    CreateToolTip* tip = tooltip_of(button);
    pointer_enters(button);
    QTRY_VERIFY(tip->tip_window());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!tip->tip_window());
    QVERIFY(!tip->waiting());  // nothing will show it again until the pointer re-enters
    QVERIFY(!window.gui->cleaning_options().sys_toggle[7]);
    QVERIFY(!button->isChecked());
  }

  void press_during_the_wait_cancels_it() {
    TestWindow window;
    QPushButton* button = category_button(window, "SYS");
    CreateToolTip* tip = tooltip_of(button);
    pointer_enters(button);
    QVERIFY(tip->waiting());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!tip->waiting());
    QVERIFY(!tip->tip_window());
    QVERIFY(window.gui->cleaning_options().sys_toggle[0]);

    pointer_leaves(button);
    pointer_enters(button);  // a new entry starts a new wait
    QVERIFY(tip->waiting());
    QTRY_VERIFY(tip->tip_window());
  }

  void leaving_before_the_wait_ends_shows_nothing() {
    TestWindow window;
    QPushButton* button = category_button(window, "BC");
    CreateToolTip* tip = tooltip_of(button);
    pointer_enters(button);
    pointer_leaves(button);
    QVERIFY(!tip->waiting());
    QVERIFY(!tip->tip_window());
  }
};

QTEST_MAIN(TkTooltipTest)
#include "tk_tooltip_test.moc"
