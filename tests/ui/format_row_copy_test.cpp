// The Format row's speaker toggles and Copy, through the buttons, the preview and the
// clipboard.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "ui_test_main.h"
#include "window_probe.h"

namespace {

// Bob is both a speaker and a word in Cy's line, next to the longer word Bobby, which replacing
// Bob must not touch.
const QByteArray talk_log =
    "2023/05/02 18:00:00 (SAY) * You say: hello all\n"
    "2023/05/02 18:00:10 (SAY) * Bob says: hi there\n"
    "2023/05/02 18:00:20 (SAY) * Cy says: Bob, Bobby is late\n";

// count lines of about 100 bytes each, all kept.
QByteArray many_lines(int count) {
  QByteArray log;
  const QByteArray filler(70, 'x');
  for (int i = 0; i < count; ++i) {
    log += "2023/05/02 18:00:00 (SAY) * Ann says: " + QByteArray::number(i) + ' ' + filler + '\n';
  }
  return log;
}

// A window with a log in its own folder and a known text on the clipboard. The input is not chosen
// yet, so a test can also copy without one.
struct CopyWindow : TestWindow {
  QTemporaryDir dir;
  // Must stay below dir: members are initialised in the order declared, and this path is made from
  // the folder.
  QString input = file_in(dir, QStringLiteral("log_Ann.txt"));

  explicit CopyWindow(const QByteArray& log = talk_log) {
    write_bytes(input, log);
    // The clipboard outlives the window, so each window puts the same text there first; a refused
    // copy must leave it.
    QApplication::clipboard()->setText(QStringLiteral("held before"));
  }
  void choose_input() const {
    set_entry("ent_charname", QStringLiteral("Ann"));
    set_entry("ent_input", input);
  }
  void choose_format(const QString& text) const {
    // In a box that cannot be edited, a text that matches no item changes nothing, so the spelling
    // must be that of the item.
    find<QComboBox>(QStringLiteral("cmb_format"))->setCurrentText(text);
  }
  QString preview() const {
    // Rendered HTML loses its tags here, while BBCode tags are ordinary characters and stay
    // visible.
    return find<QTextBrowser>(QStringLiteral("txt_preview"))->toPlainText();
  }
  QString status() const { return find<QLabel>(QStringLiteral("lbl_status"))->text(); }
  // Clicks Copy and waits until the status tells how it ended.
  [[nodiscard]] bool copy() const {
    // True means that the copy ended, not that it worked: a refusal sets the status as well. Each
    // window here copies once, so no older status can end the wait early. The long limit leaves
    // time for the largest log.
    click(QStringLiteral("btn_copy"));
    return QTest::qWaitFor(
        [this] { return !status().isEmpty() && status() != QStringLiteral("Copying..."); }, 60000);
  }
};

}  // namespace

class FormatRowCopyTest : public QObject {
  Q_OBJECT

 private slots:
  // Switches both toggles on, one after the other, then both off, and follows the preview through
  // each change.
  void toggles_start_off_and_change_the_preview() {
    CopyWindow window;
    for (const char* name : {"btn_colour_speakers", "btn_anonymise_others"}) {
      QVERIFY(!window.button(QString::fromLatin1(name))->isChecked());
    }
    // BBCode, because its colour tags can be found in the preview's plain text.
    window.choose_format(QStringLiteral("BBCode"));
    window.choose_input();
    // The preview is filled in later, so the test waits for a line first. Looking for a missing
    // tag in a preview that is still empty would prove nothing.
    QTRY_VERIFY(window.preview().contains(QStringLiteral("Bob says: hi there")));
    QVERIFY(!window.preview().contains(QStringLiteral("[color=")));

    window.click(QStringLiteral("btn_colour_speakers"));
    QTRY_VERIFY2(window.preview().contains(QStringLiteral("[color=")),
                 qPrintable(window.preview()));

    // Cy's line "Bob, Bobby is late" must become "Player 1, Bobby is late". The text looked for
    // starts at "says:", so it does not depend on what Cy is called.
    window.click(QStringLiteral("btn_anonymise_others"));
    QTRY_VERIFY2(window.preview().contains(QStringLiteral("says: Player 1, Bobby is late")),
                 qPrintable(window.preview()));  // a longer word stays
    QVERIFY(!window.preview().contains(QStringLiteral("Bob says")));

    window.click(QStringLiteral("btn_colour_speakers"));
    window.click(QStringLiteral("btn_anonymise_others"));
    QTRY_VERIFY(window.preview().contains(QStringLiteral("Bob says: hi there")));
    QVERIFY(!window.preview().contains(QStringLiteral("[color=")));
  }

  // 700 lines are more than the preview shows, so a copy taken from the preview would fail the
  // count.
  void copy_puts_the_whole_result_on_the_clipboard() {
    CopyWindow window(many_lines(700));
    window.choose_input();
    QVERIFY(window.copy());
    QCOMPARE(window.status(), QStringLiteral("Copied 700 lines to the clipboard."));
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied.count(QLatin1Char('\n')), 700);  // not only the preview's 500
    // The time, the channel and the "* " are gone from the copied line, as in a written result.
    QVERIFY(copied.startsWith(QStringLiteral("Ann says: 0 x")));
    QVERIFY(copied.contains(QStringLiteral("Ann says: 699 x")));
    QVERIFY(!QApplication::clipboard()->mimeData()->hasHtml());
  }

  // Copy is clicked without waiting for the preview, so the result has to follow the format and
  // the toggle as they stand at the click.
  void copy_of_html_is_also_rich_text_and_follows_the_toggles() {
    CopyWindow window;
    window.choose_input();
    window.choose_format(QStringLiteral("HTML"));
    window.click(QStringLiteral("btn_anonymise_others"));
    QVERIFY(window.copy());
    QCOMPARE(window.status(), QStringLiteral("Copied 3 lines to the clipboard."));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasHtml());
    QVERIFY(data->html().contains(QStringLiteral("<html")));
    // The plain text is the same markup, so pasting into a plain editor gives the page's source.
    QCOMPARE(data->text(), data->html());
    QVERIFY(data->html().contains(QStringLiteral("Player 1 says")));
    QVERIFY(!data->html().contains(QStringLiteral("Bob says")));
  }

  void copy_over_8_mb_is_refused_and_the_clipboard_kept() {
    // Each kept line is 82 bytes plus the digits of its number, so 120000 lines come to about 10.4
    // MB, clearly past the limit.
    CopyWindow window(many_lines(120000));  // about 10 MB of kept text
    window.choose_input();
    QVERIFY(window.copy());
    QVERIFY2(window.status().contains(QStringLiteral("over 8 MB")), qPrintable(window.status()));
    QVERIFY(window.status().contains(QStringLiteral("Nothing was copied: write it to a file")));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("held before"));
  }

  void copy_without_a_run_says_why() {
    // One way for a copy to fail before it has a result: no input, an input that does not exist,
    // or a time that cannot be read.
    struct Case {
      const char* input;  // relative to the test's folder; empty: none chosen
      const char* from;
      QString says;
    };
    const Case cases[] = {
        {"", "", QStringLiteral("Choose an input file")},
        {"log_Nobody.txt", "", QStringLiteral("log_Nobody.txt")},
        {"log_Ann.txt", "someday", QStringLiteral("not a time")},
    };
    for (const Case& c : cases) {
      // A new window for each case, so the status starts afresh and the clipboard is set again.
      CopyWindow window;
      const QString name = QString::fromLatin1(c.input);
      // An empty name stays empty; joined to the folder it would no longer mean that no input was
      // chosen.
      window.set_entry("ent_input", name.isEmpty() ? name : file_in(window.dir, name));
      window.set_entry("ent_from", QString::fromLatin1(c.from));
      QVERIFY(window.copy());
      QVERIFY2(window.status().contains(c.says), qPrintable(window.status()));
      QVERIFY(window.status().contains(QStringLiteral("Nothing was copied")));
      QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("held before"));
    }
  }
};

VORLEN_UI_TEST(format_row_copy_test, FormatRowCopyTest)
#include "format_row_copy_test.moc"
