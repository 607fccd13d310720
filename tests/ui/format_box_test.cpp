// The Format box as a player uses it: it offers the formats in order, and a click on
// one writes the preview in that format, an HTML page shown rendered.
#include <QAbstractItemView>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "support/expected_tables.h"
#include "ui_test_main.h"
#include "window_probe.h"

namespace {

struct FormatBoxWindow : TestWindow {
  QTemporaryDir dir;

  FormatBoxWindow() {
    const QString input = dir.filePath(QStringLiteral("log_Ann.txt"));
    write_bytes(input, "2023/05/02 18:00:00 (SAY) * Ann says: a [b] *c* <d>\n");
    set_entry("ent_input", input);
  }
  QComboBox* box() const { return find<QComboBox>(QStringLiteral("cmb_format")); }
  QString preview() const {
    return find<QTextBrowser>(QStringLiteral("txt_preview"))->toPlainText();
  }
  // Opens the box with a click, moves the pointer onto its item at index and clicks it.
  [[nodiscard]] bool click_item(int index) const {
    QTest::mouseClick(box(), Qt::LeftButton);
    QAbstractItemView* list = box()->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); })) return false;
    const QRect row = list->visualRect(list->model()->index(index, 0));
    const QPoint item = row.intersected(list->viewport()->rect()).center();
    // Along the row, as a hand does: a pointer that seems not to move picks nothing.
    QTest::mouseMove(list->viewport(), row.topLeft() + QPoint(2, 2));
    QTest::mouseMove(list->viewport(), item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
    return QTest::qWaitFor([list] { return !list->isVisible(); });
  }
};

}  // namespace

class FormatBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void box_offers_the_formats_in_order() {
    FormatBoxWindow window;
    const auto& formats = vorlen::test::expected_formats;
    QCOMPARE(window.box()->count(), static_cast<int>(formats.size()));
    for (int i = 0; i < window.box()->count(); ++i) {
      QCOMPARE(window.box()->itemText(i),
               QLatin1String(formats[static_cast<std::size_t>(i)].label));
    }
    QCOMPARE(window.box()->currentText(), QStringLiteral("Text"));  // the first, at start
  }

  void clicked_format_writes_the_preview_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("line");
    QTest::newRow("bbcode") << 1 << "BBCode" << QStringLiteral("Ann says: a [\u200Bb] *c* <d>");
    // Rendered: no markup shows, and the escaped < reads as one.
    QTest::newRow("html") << 2 << "HTML" << QStringLiteral("Ann says: a [b] *c* <d>");
    // Rendered as a forum shows the post: each escape reads as its character.
    QTest::newRow("markdown") << 3 << "Markdown" << QStringLiteral("Ann says: a [b] *c* <d>");
    QTest::newRow("text") << 0 << "Text" << QStringLiteral("Ann says: a [b] *c* <d>");
  }
  void clicked_format_writes_the_preview() {
    QFETCH(int, index);
    QFETCH(QString, label);
    QFETCH(QString, line);
    FormatBoxWindow window;
    if (index == 0) QVERIFY(window.click_item(3));  // away from Text, to come back to it
    QVERIFY(window.click_item(index));
    QCOMPARE(window.box()->currentText(), label);
    QTRY_COMPARE(window.preview().split(QLatin1Char('\n')).value(0).trimmed(), line);
    QVERIFY(!window.preview().contains(QStringLiteral("<p>")));
  }
};

VORLEN_UI_TEST(format_box_test, FormatBoxTest)
#include "format_box_test.moc"
