// The category buttons' tooltips: when they appear, where, what they show, and that
// a press hides them while the button still toggles.
#include <QEnterEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

#include "support/expected_tables.h"
#include "tk_tooltip.h"
#include "ui_test_main.h"
#include "window_probe.h"

namespace {

using vorlen::test::expected_categories;
using vorlen::test::expected_channels;
using vorlen::test::expected_flags;
using vorlen::ui::CreateToolTip;

// The buttons are found by object name, a common prefix plus the category code: "XP" gives
// btn_sys_toggle_XP. A code without a button ends the program in TestWindow's find(), so callers
// use the result without a null check.
QPushButton* category_button(TestWindow& window, std::string_view code) {
  return window.button(QStringLiteral("btn_sys_toggle_") + QLatin1String(code));
}

// Relies on the tip being a child object of its button, named ttp_sys. A missing tip ends the
// whole run through qFatal, since a null pointer would crash the caller anyway.
CreateToolTip* tooltip_of(QWidget* widget) {
  auto* tip = widget->findChild<CreateToolTip*>(QStringLiteral("ttp_sys"));
  if (!tip) qFatal("no tooltip on %s", qPrintable(widget->objectName()));
  return tip;
}

// Delivers the event straight to the widget without moving the real pointer. sendEvent returns
// only after the event is handled, so a test can check waiting() on its next line.
void pointer_enters(QWidget* widget) {
  const QPointF inside(widget->width() / 2.0, widget->height() / 2.0);
  QEnterEvent event(inside, inside, widget->mapToGlobal(inside));
  QApplication::sendEvent(widget, &event);
}

void pointer_leaves(QWidget* widget) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(widget, &event);
}

// The lines of text a tip shows: n lines are n line spacings high less one leading,
// rounded, as a font's fractional metrics can make the text a pixel shorter (with
// Windows' font engine).
int tooltip_lines_shown(const QLabel* tip) {
  const QFontMetrics metrics(tip->font());
  // With a line spacing of 15 and a leading of 1, two lines are 29 high: (29 + 1) / 15 = 2. A
  // pixel less gives 29 / 15 = 1.93, which still rounds to 2.
  return qRound(double(tip->contentsRect().height() + metrics.leading()) / metrics.lineSpacing());
}

}  // namespace

// Each test opens its own TestWindow, so no toggle state or pending wait carries over from one
// test to the next.
class TkTooltipTest : public QObject {
  Q_OBJECT

 private slots:
  void every_category_button_has_its_description() {
    TestWindow window;
    for (const auto& category : expected_categories) {
      CreateToolTip* tip = tooltip_of(category_button(window, category.code));
      QCOMPARE(tip->text(), QLatin1String(category.description));
      QCOMPARE(tip->waittime(), 200);
      QCOMPARE(tip->wraplength(), 180);
    }
  }

  void tip_appears_after_the_wait_at_the_corner() {
    TestWindow window;
    QPushButton* button = category_button(window, "XP");
    CreateToolTip* tip = tooltip_of(button);
    pointer_enters(button);
    // These two checks must come before anything runs the event loop: the wait has begun, but its
    // 200 ms cannot have ended in a shown tip yet.
    QVERIFY(tip->waiting());
    QVERIFY(!tip->tip_window());
    // Runs the event loop until the tip opens. The label can be fetched only after this, as
    // tip_window() is null until then.
    QTRY_VERIFY(tip->tip_window());
    QLabel* shown = tip->tip_window();
    QVERIFY(shown->isVisible());
    QVERIFY(shown->isWindow());
    QVERIFY(shown->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(shown->text(), QStringLiteral("XP Gain"));
    // The tip's top left corner lies 10 pixels in from the button's bottom right corner: for a
    // button of 60 by 24 that is the point (50, 14). It is mapped to global coordinates because
    // the tip is a window of its own.
    QCOMPARE(shown->pos(),
             button->mapToGlobal(QPoint(button->width() - 10, button->height() - 10)));
    QVERIFY(shown->alignment() & Qt::AlignLeft);
    const QImage image = shown->grab().toImage();
    QCOMPARE(image.pixelColor(0, image.height() / 2).name(), QStringLiteral("#000000"));  // border
    // One pixel in from the corner is already background, so the border is exactly one pixel wide
    // there.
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
    // If the test font were so narrow that the text fitted in 180 pixels, the checks below would
    // say nothing about wrapping.
    QVERIFY(metrics.horizontalAdvance(shown->text()) > 180);  // the fixture needs wrapping
    // The wrap length limits the text alone; the 4 pixels are a border and a padding of one pixel
    // each on both sides.
    QVERIFY2(shown->width() <= 180 + 4, qPrintable(QString::number(shown->width())));
    QVERIFY2(tooltip_lines_shown(shown) >= 2, qPrintable(QString::number(shown->height())));
  }

  // The flag and channel buttons say what they keep, with the same kind of tip.
  void flag_and_channel_buttons_have_tips_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    // Gives five rows, DYN0 to DYN4; the channels with a text of their own follow one by one.
    for (int i = 0; i <= 4; ++i) {
      QTest::addRow("DYN%d", i) << QStringLiteral("btn_chan_toggle_DYN%1").arg(i)
                                << QStringLiteral("Dynamic channel %1").arg(i);
    }
    QTest::newRow("SAY") << "btn_chan_toggle_SAY"
                         << "Say channel";
    QTest::newRow("EMOTES") << "btn_chan_toggle_EMOTES"
                            << "Emotes (SAY/EMT)";
    QTest::newRow("SYSTEM") << "btn_chan_toggle_SYSTEM"
                            << "System messages of the categories below";
    QTest::newRow("timestamp") << "btn_keep_timestamp"
                               << "Keep the date and time that start each line";
    QTest::newRow("charname") << "btn_replace_charname"
                              << "Write the character name in place of You, Vous or Du";
  }
  void flag_and_channel_buttons_have_tips() {
    QFETCH(QString, button);
    QFETCH(QString, text);
    TestWindow window;
    QPushButton* toggle = window.button(button);
    // Searches by type and not by object name, so a second tip on the same button would also be
    // counted and fail the test.
    const auto tips = toggle->findChildren<CreateToolTip*>();
    QCOMPARE(tips.size(), 1);
    QCOMPARE(tips[0]->text(), text);
    pointer_enters(toggle);
    QVERIFY(tips[0]->waiting());
    tips[0]->showtip();  // the wait itself is timed once, for every tip, above
    QCOMPARE(tips[0]->tip_window()->text(), text);
  }

  // Compares texts and timings with the expected tables without opening a tip, so one window
  // serves all the buttons.
  void every_flag_and_channel_button_has_its_own_tip() {
    TestWindow window;
    QList<std::pair<QString, QString>> buttons;
    for (const auto& channel : expected_channels) {
      buttons.append({QStringLiteral("btn_chan_toggle_") + QLatin1String(channel.name),
                      QLatin1String(channel.tip)});
    }
    for (const auto& flag : expected_flags)
      buttons.append({QLatin1String(flag.button), QLatin1String(flag.tip)});
    for (const auto& [name, text] : buttons) {
      const auto tips = window.button(name)->findChildren<CreateToolTip*>();
      QCOMPARE(tips.size(), 1);
      QCOMPARE(tips[0]->text(), text);
      QCOMPARE(tips[0]->waittime(), 200);
      QCOMPARE(tips[0]->wraplength(), 180);
    }
  }

  // A text wraps only where one line would be wider than 180 pixels: "XP Gain" stays
  // on one line, as do most descriptions; the long ones wrap into lines of at most 180.
  void tip_wraps_only_past_the_wrap_length_data() {
    QTest::addColumn<QString>("code");
    for (const auto& category : expected_categories) {
      // newRow reads the name up to a zero byte, so the codes in the table must be
      // zero-terminated.
      QTest::newRow(category.code.data()) << QString(QLatin1String(category.code));
    }
  }
  void tip_wraps_only_past_the_wrap_length() {
    QFETCH(QString, code);
    TestWindow window;
    QPushButton* button = category_button(window, code.toStdString());
    CreateToolTip* tip = tooltip_of(button);
    pointer_enters(button);
    QVERIFY(tip->waiting());
    // Opens the tip directly, which spares each row the 200 ms wait.
    tip->showtip();
    QLabel* shown = tip->tip_window();
    const QFontMetrics metrics(shown->font());
    const int natural = metrics.horizontalAdvance(shown->text());
    const int frame = 2 * (1 + 1);  // border and padding on each side
    const int lines = tooltip_lines_shown(shown);
    // A text of exactly 180 pixels still counts as fitting. One of 181 must take at least two
    // lines, and its tip may be at most 184 wide with the frame.
    if (natural <= 180) {
      QCOMPARE(lines, 1);
      // The single line needs room for its whole width, or its end would be cut off.
      QVERIFY(shown->contentsRect().width() >= natural);
    } else {
      QVERIFY2(lines >= 2, qPrintable(QString::number(lines)));
      QVERIFY(shown->width() <= 180 + frame);
    }
    // Holds whatever the font: were "XP Gain" wider than 180 pixels, the branch above would accept
    // two lines, but this check would fail.
    if (code == QStringLiteral("XP")) QCOMPARE(lines, 1);
  }

  void press_hides_the_tip_and_the_button_still_toggles() {
    TestWindow window;
    QPushButton* button = category_button(window, "ZON");
    CreateToolTip* tip = tooltip_of(button);
    pointer_enters(button);
    QTRY_VERIFY(tip->tip_window());
    // The click is a press and a release: the press has to take the tip away, and the release has
    // to complete the toggle.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!tip->tip_window());
    QVERIFY(!tip->waiting());  // nothing will show it again until the pointer re-enters
    // Entry 7 of sys_toggle belongs to ZON. The category starts switched on, so one click leaves
    // both the setting and the button off.
    QVERIFY(!window.gui->cleaning_options().sys_toggle[7]);
    QVERIFY(!button->isChecked());
  }

  void press_during_the_wait_cancels_it() {
    TestWindow window;
    QPushButton* button = category_button(window, "SYS");
    CreateToolTip* tip = tooltip_of(button);
    pointer_enters(button);
    QVERIFY(tip->waiting());
    // Unlike the test above, this clicks before the tip has opened, so there is only a pending
    // wait to cancel.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!tip->waiting());
    QVERIFY(!tip->tip_window());
    // Entry 0 belongs to SYS, which starts off, so here one click switches it on.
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
    // Both checks are needed: a wait left running would open the tip later, although no window
    // exists at this moment.
    QVERIFY(!tip->waiting());
    QVERIFY(!tip->tip_window());
  }
};

// Defines run_tk_tooltip_test(), which the program's main calls when its first argument equals
// this name. The name must also stand in ui_test_files.inc, or no argument reaches these tests.
VORLEN_UI_TEST(tk_tooltip_test, TkTooltipTest)
#include "tk_tooltip_test.moc"
