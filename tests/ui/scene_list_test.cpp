// The Scenes list beside the preview: filled for the chosen input, cut by its Gap
// entry, following the channels but not From and To, and a chosen scene fills them.
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include "ui_test_main.h"
#include "window_probe.h"

namespace {

// Three scenes at a 20-minute gap: a 40-minute pause, then a 30-minute one.
const QByteArray evening_log =
    "2023/03/01 20:00:00 (SAY) * Ann says: hello there\n"
    "2023/03/01 20:05:00 (SAY) * Bob says: hi Ann\n"
    "2023/03/01 20:06:00 (TELL) * Bob tells you: a word\n"
    "2023/03/01 20:10:00 (SAY) * Bob says: and welcome\n"
    "2023/03/01 20:50:00 (SAY) * Cy says: good evening\n"
    "2023/03/01 20:52:00 (SAY) * You say: welcome back\n"
    "2023/03/01 21:22:00 (SAY) * Dee says: late again\n"
    "2023/03/01 21:30:00 (SAY) * Ann says: bye now\n";

// A window with one log already chosen, for the tests below. The constructor writes the log and
// fills the name and input entries, which sets the listing going; nothing here waits for it, so a
// test has to wait before it reads rows.
struct ScenesWindow : TestWindow {
  QTemporaryDir dir;
  // Needs dir declared above it: members are initialised in the order of their declaration.
  QString input = file_in(dir, QStringLiteral("log_Ann.txt"));

  ScenesWindow() {
    // The file has to exist before ent_input names it.
    write_bytes(input, evening_log);
    set_entry("ent_charname", QStringLiteral("Ann"));
    set_entry("ent_input", input);
  }
  QTreeWidget* list() const { return find<QTreeWidget>(QStringLiteral("lst_scenes")); }
  QSpinBox* gap() const { return find<QSpinBox>(QStringLiteral("ent_scene_gap")); }
  QString counts() const { return find<QLabel>(QStringLiteral("lbl_scenes_counts"))->text(); }
  QString preview() const {
    return find<QTextBrowser>(QStringLiteral("txt_preview"))->toPlainText();
  }
  // The texts of one row over its columns. A row that is not there gives an empty list, so
  // comparing a whole row fails plainly, but row(i)[n] needs the row to exist.
  QStringList row(int index) const {
    QStringList texts;
    const QTreeWidgetItem* item = list()->topLevelItem(index);
    for (int column = 0; item && column < item->columnCount(); ++column) {
      texts << item->text(column);
    }
    return texts;
  }
  // Chooses a row by a real mouse click. visualItemRect gives viewport coordinates, so the click
  // goes to the viewport; the row has to be listed already.
  void choose(int index) const {
    QTreeWidget* scenes = list();
    const QRect place = scenes->visualItemRect(scenes->topLevelItem(index));
    QTest::mouseClick(scenes->viewport(), Qt::LeftButton, {}, place.center());
  }
};

}  // namespace

// Each test builds its own window, so no entry or toggle carries over to the next. The list and
// the preview come some time after an entry changes: a QTRY_ check waits for the first sign of the
// change, and plain checks then read the rest.
class SceneListTest : public QObject {
  Q_OBJECT

 private slots:
  void lists_the_scenes_of_the_input() {
    ScenesWindow window;
    QTRY_COMPARE(window.counts(), QStringLiteral("3 scenes"));
    QCOMPARE(window.gap()->value(), 20);
    // From 20:00 to 20:10 is 0:10:00. The TELL line at 20:06 is not counted, which leaves three
    // lines, two of Bob's and one of Ann's.
    QCOMPARE(window.row(0),
             (QStringList{QStringLiteral("2023/03/01 20:00:00"), QStringLiteral("0:10:00"),
                          QStringLiteral("3"), QStringLiteral("Bob (2), Ann (1)")}));
    // The "You say" line at 20:52 counts for Ann, the name in ent_charname.
    QCOMPARE(window.row(1),
             (QStringList{QStringLiteral("2023/03/01 20:50:00"), QStringLiteral("0:02:00"),
                          QStringLiteral("2"), QStringLiteral("Cy (1), Ann (1)")}));
    QCOMPARE(window.row(2)[0], QStringLiteral("2023/03/01 21:22:00"));
  }

  // An input typed in leaves the name entry's prompt: the file name gives the name.
  void the_own_character_is_named_from_the_file_name_until_a_name_is_given() {
    TestWindow window;
    QTemporaryDir dir;
    const QString input = file_in(dir, QStringLiteral("log_Ann.txt"));
    write_bytes(input, evening_log);
    window.set_entry("ent_input", input);
    auto* scenes = window.find<QTreeWidget>(QStringLiteral("lst_scenes"));
    // Waiting for the rows also makes sure that topLevelItem(0) is not null below.
    QTRY_COMPARE(scenes->topLevelItemCount(), 3);
    QCOMPARE(scenes->topLevelItem(0)->text(3), QStringLiteral("Bob (2), Ann (1)"));
  }

  void no_input_or_a_missing_one_says_so() {
    TestWindow window;
    auto* counts = window.find<QLabel>(QStringLiteral("lbl_scenes_counts"));
    QTRY_VERIFY(counts->text().contains(QStringLiteral("Choose an input file")));
    window.set_entry("ent_input", QStringLiteral("/no/such/dir/log_Nobody.txt"));
    QTRY_VERIFY(counts->text().contains(QStringLiteral("log_Nobody.txt")));
    QCOMPARE(window.find<QTreeWidget>(QStringLiteral("lst_scenes"))->topLevelItemCount(), 0);
  }

  void choosing_a_scene_fills_from_and_to_and_the_preview_follows() {
    struct Case {
      int row;
      QString from, to;
      // Words from the chosen scene, and words from a neighbouring one that must be gone: the next
      // scene for rows 0 and 1, the one before for row 2.
      QString shown, hidden;
    };
    const Case cases[] = {
        // The first scene has no From, so that undated lines before it come too.
        {0, QString(), QStringLiteral("2023/03/01 20:10:00"), QStringLiteral("and welcome"),
         QStringLiteral("good evening")},
        {1, QStringLiteral("2023/03/01 20:50:00"), QStringLiteral("2023/03/01 20:52:00"),
         QStringLiteral("good evening"), QStringLiteral("late again")},
        // The last scene has no To: lines written after the list was made come too.
        {2, QStringLiteral("2023/03/01 21:22:00"), QString(), QStringLiteral("bye now"),
         QStringLiteral("welcome back")},
    };
    ScenesWindow window;
    QTRY_COMPARE(window.list()->topLevelItemCount(), 3);
    for (const Case& c : cases) {
      window.choose(c.row);
      // The click fills both entries before it returns, so they are compared without waiting; the
      // preview follows later.
      QCOMPARE(window.entry_text("ent_from"), c.from);
      QCOMPARE(window.entry_text("ent_to"), c.to);
      QTRY_VERIFY2(window.preview().contains(c.shown), qPrintable(window.preview()));
      // Waits on its own, as a preview from before the click may hold both texts.
      QTRY_VERIFY(!window.preview().contains(c.hidden));
    }
  }

  void gap_entry_cuts_the_list_anew() {
    struct Case {
      int gap;
      int scenes;
    };
    // The pauses are 40 and 30 minutes, and only a longer pause than the gap cuts: 30 leaves one
    // cut, 29 both, 40 none. Neighbouring cases differ in their count, so each wait sees a real
    // change.
    const Case cases[] = {{30, 2}, {29, 3}, {40, 1}, {20, 3}};  // a gap of exactly 30 stays
    ScenesWindow window;
    QTRY_COMPARE(window.list()->topLevelItemCount(), 3);
    for (const Case& c : cases) {
      window.gap()->setValue(c.gap);
      QTRY_COMPARE(window.list()->topLevelItemCount(), c.scenes);
    }
    QCOMPARE(window.row(0)[2], QStringLiteral("3"));
  }

  void list_follows_the_channels_but_not_the_range() {
    ScenesWindow window;
    QTRY_COMPARE(window.list()->topLevelItemCount(), 3);
    window.choose(1);
    QCOMPARE(window.entry_text("ent_from"), QStringLiteral("2023/03/01 20:50:00"));
    window.click(QStringLiteral("btn_chan_toggle_TELL"));
    // The line at 20:06 is counted in the first scene although From now stands at 20:50, so the
    // range does not limit the list.
    QTRY_COMPARE(window.row(0)[2], QStringLiteral("4"));  // Bob's word in private
    QCOMPARE(window.list()->topLevelItemCount(), 3);
    QCOMPARE(window.entry_text("ent_from"), QStringLiteral("2023/03/01 20:50:00"));
  }

  // With the others anonymised, the list names them as the preview of each scene does.
  void anonymised_others_are_listed_as_the_preview_names_them() {
    ScenesWindow window;
    QTRY_COMPARE(window.list()->topLevelItemCount(), 3);
    window.click(QStringLiteral("btn_anonymise_others"));
    QTRY_COMPARE(window.row(0)[3], QStringLiteral("Player 1 (2), Ann (1)"));
    // Cy is Player 1 here as Bob is in the first scene: the numbers start anew with each scene,
    // and Ann, the own character, keeps her name.
    QCOMPARE(window.row(1)[3], QStringLiteral("Player 1 (1), Ann (1)"));
    window.choose(0);
    QTRY_VERIFY(window.preview().contains(QStringLiteral("Player 1 says: hi Ann")));
  }
};

VORLEN_UI_TEST(scene_list_test, SceneListTest)
#include "scene_list_test.moc"
