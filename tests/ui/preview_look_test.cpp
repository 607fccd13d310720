// The preview shows the result as it looks where it goes: a forum's post for BBCode
// and Markdown, the page for HTML, and with Code on, what is written.
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

#include "ui_test_main.h"
#include "window_probe.h"

namespace {

const QByteArray chat =
    "2023/05/02 18:00:00 (SAY) * You say: hello [all]\n"
    "2023/05/02 18:00:10 (SAY) * Bob says: the @{F00F}red@{FFFF} lamp\n";

struct LookWindow : TestWindow {
  QTemporaryDir dir;

  explicit LookWindow(const QString& format) {
    const QString input = file_in(dir, QStringLiteral("log_Ann_1.txt"));
    write_bytes(input, chat);
    find<QComboBox>(QStringLiteral("cmb_format"))->setCurrentText(format);
    click(QStringLiteral("btn_keep_color"));
    click(QStringLiteral("btn_colour_speakers"));
    set_entry("ent_input", input);
  }
  QTextBrowser* preview() const { return find<QTextBrowser>(QStringLiteral("txt_preview")); }
  // The format of the first character of text in the preview; fails when it is not shown.
  [[nodiscard]] bool format_of(const QString& text, QTextCharFormat& format) const {
    QTextCursor at = preview()->document()->find(text);
    if (at.isNull()) return false;
    at.setPosition(at.selectionStart() + 1);
    format = at.charFormat();
    return true;
  }
};

}  // namespace

class PreviewLookTest : public QObject {
  Q_OBJECT

 private slots:
  void preview_shows_the_look_and_the_code_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("coloured");  // the format has colours
    QTest::addColumn<QString>("code");   // a piece of the written text
    QTest::newRow("BBCode") << "BBCode" << true << "[color=";
    QTest::newRow("HTML") << "HTML" << true << "<span";
    QTest::newRow("Markdown") << "Markdown" << false << "**";
  }
  void preview_shows_the_look_and_the_code() {
    QFETCH(QString, format);
    QFETCH(bool, coloured);
    QFETCH(QString, code);
    LookWindow window(format);
    QTRY_VERIFY(window.preview()->toPlainText().contains(QStringLiteral("lamp")));
    const QString shown = window.preview()->toPlainText();
    QVERIFY2(!shown.contains(code), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("hello [")), qPrintable(shown));  // the log's own
    QTextCharFormat look;
    QVERIFY(window.format_of(QStringLiteral("You say"), look));
    QVERIFY(look.fontWeight() >= QFont::Bold);  // the log's own character
    if (coloured) {
      QVERIFY(window.format_of(QStringLiteral("red"), look));
      const QColor red = look.foreground().color();  // HTML may deepen it for its page
      QVERIFY2(red.red() > 2 * red.green() && red.red() > 2 * red.blue(), qPrintable(red.name()));
      QVERIFY(window.format_of(QStringLiteral("Bob"), look));
      QVERIFY(look.hasProperty(QTextFormat::ForegroundBrush));  // a speaker's colour
    } else {
      QVERIFY(window.format_of(QStringLiteral("Bob"), look));
      QVERIFY(look.fontWeight() >= QFont::Bold);  // Markdown bolds the names
    }
    QCOMPARE(window.find<QLabel>(QStringLiteral("lbl_preview_counts"))->text(),
             QStringLiteral("Preview: 2 of 2 lines would be kept"));
    window.click(QStringLiteral("btn_preview_code"));
    QVERIFY2(window.preview()->toPlainText().contains(code),
             qPrintable(window.preview()->toPlainText()));
    window.click(QStringLiteral("btn_preview_code"));
    QVERIFY(!window.preview()->toPlainText().contains(code));
  }
};

VORLEN_UI_TEST(preview_look_test, PreviewLookTest)
#include "preview_look_test.moc"
