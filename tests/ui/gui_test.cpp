// The window's layout, texts, toggles and tab handling, driven through its widgets.
#include <QAccessibleActionInterface>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "cleaning/cleaning_options.h"
#include "support/expected_tables.h"
#include "ui_test_main.h"
#include "window_probe.h"

namespace {

using vorlen::CleaningOptions;
using vorlen::test::expected_categories;
using vorlen::test::expected_channels;
using vorlen::test::expected_flags;

// The object name of channel i's button. The tests address channels by their place in the expected
// table, where 13 is SYSTEM.
QString chan_button(std::size_t i) {
  return QStringLiteral("btn_chan_toggle_") + QLatin1String(expected_channels.at(i).name);
}
// The same for the system categories, whose buttons are named after the code; place 8 is DG.
QString sys_button(std::size_t i) {
  return QStringLiteral("btn_sys_toggle_") + QLatin1String(expected_categories.at(i).code);
}

// Flags have no common prefix, so the table holds the whole object name.
QString flag_button(std::size_t i) {
  return QLatin1String(expected_flags.at(i).button);
}

// The setting behind a toggle button, as the cleaning run will get it.
bool option_of(const CleaningOptions& options, const QString& button) {
  // The button's name is looked for in the three tables in turn. A flag's entry holds a pointer to
  // its member of CleaningOptions, which is read from the options given.
  for (std::size_t i = 0; i < expected_flags.size(); ++i) {
    if (flag_button(i) == button) return options.*expected_flags[i].value;
  }
  for (std::size_t i = 0; i < expected_channels.size(); ++i) {
    // The place in the table is also the index into chan_toggle, so expected_channels must be in
    // the same order as the options. The same holds for the categories and sys_toggle.
    if (chan_button(i) == button) return options.chan_toggle[i];
  }
  for (std::size_t i = 0; i < expected_categories.size(); ++i) {
    if (sys_button(i) == button) return options.sys_toggle[i];
  }
  // A name in none of the tables is a mistake in the test itself, so the program is ended; qFatal
  // does not return, and no value is needed after it.
  qFatal("no setting behind %s", qPrintable(button));
}

// Checks that the setting, the button, what assistive tools are told and the look all agree. A
// failed QCOMPARE leaves only this helper: the failure is recorded, but the calling test goes on.
void expect_toggle_state(TestWindow& window, const QString& name, bool on) {
  QPushButton* button = window.button(name);
  QCOMPARE(option_of(window.gui->cleaning_options(), name), on);
  QCOMPARE(button->isChecked(), on);
  QCOMPARE(accessible_checked(button), on);
  QCOMPARE(button->font().bold(), on);  // not told by colour alone
  const ToggleLook look = read_look(button);
  QCOMPARE(look.background.name(), on ? QStringLiteral("#99e599") : QStringLiteral("#ffcccb"));
  // A toggle that is on looks pressed in, one that is off stands out.
  QCOMPARE(look.raised, !on);
}

// Names the tab when it cannot be clicked. As in the helper above, a failure does not stop the
// calling test.
void click_tab(TestWindow& window, const QString& text) {
  QVERIFY2(window.click_tab(text), qPrintable(text));
}

}  // namespace

// Each test works on a new TestWindow, so no toggle or entry carries over from one test to the
// next.
class GuiTest : public QObject {
  Q_OBJECT

 private slots:
  void toggles_start_in_their_initial_state_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("on");
    // The toggles that are on at the start; each one not listed is expected to be off. Channel 13
    // is SYSTEM, which is why the category buttons can be seen from the start.
    const QSet<QString> on = {QStringLiteral("btn_keep_translated_part"),
                              chan_button(0),
                              chan_button(1),
                              chan_button(12),
                              chan_button(13),
                              sys_button(7)};
    // The rows come from the tables, so an entry added there is tested too, and is expected to be
    // off until it is listed above.
    QStringList all;
    for (std::size_t i = 0; i < expected_flags.size(); ++i) all << flag_button(i);
    for (std::size_t i = 0; i < expected_channels.size(); ++i) all << chan_button(i);
    for (std::size_t i = 0; i < expected_categories.size(); ++i) all << sys_button(i);
    for (const QString& name : all) QTest::newRow(qPrintable(name)) << name << on.contains(name);
  }
  void toggles_start_in_their_initial_state() {
    QFETCH(QString, button);
    QFETCH(bool, on);
    TestWindow window;
    expect_toggle_state(window, button, on);
  }

  void window_starts_with_its_texts() {
    TestWindow window;
    QCOMPARE(window.gui->windowTitle(), QStringLiteral("Vorlen Log Cleaner"));
    auto* notebook = window.find<QTabWidget>(QStringLiteral("ntb_file_selection"));
    QCOMPARE(notebook->count(), 4);
    QCOMPARE(notebook->tabText(0), QStringLiteral("Single file input/output"));
    QCOMPARE(notebook->tabText(1), QStringLiteral("Multi file input/output"));
    QCOMPARE(notebook->tabText(2), QStringLiteral("Organise logs"));
    QCOMPARE(notebook->tabText(3), QStringLiteral("Search"));
    // Each page shown is a scroll area around the named frame. The cast gives null for another
    // type of widget, so it is checked before use.
    auto* page = qobject_cast<QScrollArea*>(notebook->currentWidget());
    QVERIFY(page);
    QCOMPARE(page->widget()->objectName(), QStringLiteral("frm_single_file"));
    QCOMPARE(window.button(QStringLiteral("btn_process"))->text(), QStringLiteral("Process!"));
    QCOMPARE(window.button(QStringLiteral("btn_organise"))->text(), QStringLiteral("Organise!"));
    QCOMPARE(window.find<QLabel>(QStringLiteral("lbl_charname"))->text(),
             QStringLiteral("Char name:"));
    QCOMPARE(window.find<QLabel>(QStringLiteral("lbl_charname_multi"))->text(),
             QStringLiteral("Char name (detected from file name of each file if empty):"));
    QCOMPARE(window.find<QLabel>(QStringLiteral("lbl_channel_select"))->text(),
             QStringLiteral("Select channels to keep:"));
    // The category frame shows because SYSTEM starts on.
    QVERIFY(window.find(QStringLiteral("frm_btn_sys"))->isVisible());
    for (const auto& flag : expected_flags) {
      QCOMPARE(window.button(QLatin1String(flag.button))->text(), QLatin1String(flag.text));
    }
    for (std::size_t i = 0; i < expected_channels.size(); ++i) {
      QCOMPARE(window.button(chan_button(i))->text(), QLatin1String(expected_channels[i].name));
    }
    for (std::size_t i = 0; i < expected_categories.size(); ++i) {
      QCOMPARE(window.button(sys_button(i))->text(), QLatin1String(expected_categories[i].code));
    }
  }

  void entries_start_filled_and_named_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessible");
    const QString empty;
    QTest::newRow("input") << "ent_input" << empty << "Input file";
    QTest::newRow("output") << "ent_output" << empty << "Output file";
    // The hint is real text in the entry, not a placeholder, so text() returns it.
    QTest::newRow("charname") << "ent_charname"
                              << "Select input file to auto-fill"
                              << "Character name";
    QTest::newRow("input multi") << "ent_input_multi" << empty << "Input files";
    QTest::newRow("output multi") << "ent_output_multi" << empty << "Output directory";
    QTest::newRow("charname multi") << "ent_charname_multi" << empty << "Character name";
    QTest::newRow("input orgalogs") << "ent_input_orgalogs" << empty << "Input directory";
    QTest::newRow("output orgalogs") << "ent_output_orgalogs" << empty << "Output directory";
    QTest::newRow("charname orgalogs") << "ent_charname_orgalogs" << empty << "Character name";
  }
  // The accessible name is what a screen reader says for the entry. Entries on different tabs may
  // share one, such as "Character name".
  void entries_start_filled_and_named() {
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(QString, accessible);
    TestWindow window;
    auto* line = window.find<QLineEdit>(entry);
    QCOMPARE(line->text(), text);
    QCOMPARE(accessible_name(line), accessible);
  }

  // Channel i at row i / 4, column i % 4; category i at row i / 7, column i % 7; the
  // flags three a row.
  void buttons_sit_in_their_grid_cells() {
    // A cell is row, column, row span and column span. Channel 13 belongs at row 13 / 4 = 3,
    // column 13 % 4 = 1, and category 31 at row 31 / 7 = 4, column 31 % 7 = 3.
    TestWindow window;
    for (std::size_t i = 0; i < expected_channels.size(); ++i) {
      // The cast is needed because a braced list of int does not accept a std::size_t without one.
      const int n = static_cast<int>(i);
      QCOMPARE(grid_cell(window.button(chan_button(i))), (QList<int>{n / 4, n % 4, 1, 1}));
    }
    for (std::size_t i = 0; i < expected_categories.size(); ++i) {
      const int n = static_cast<int>(i);
      QCOMPARE(grid_cell(window.button(sys_button(i))), (QList<int>{n / 7, n % 7, 1, 1}));
    }
    // Flags follow no formula here; the table gives the row and column of each.
    for (const auto& flag : expected_flags) {
      QCOMPARE(grid_cell(window.button(QLatin1String(flag.button))),
               (QList<int>{flag.row, flag.column, 1, 1}));
    }
    // The button and the category frame both span two columns.
    QCOMPARE(grid_cell(window.button(QStringLiteral("btn_process"))), (QList<int>{20, 0, 1, 2}));
    QCOMPARE(grid_cell(window.find(QStringLiteral("frm_btn_sys"))), (QList<int>{13, 0, 1, 2}));
    // The grey category frame keeps its natural width against the right edge.
    QWidget* sys = window.find(QStringLiteral("frm_btn_sys"));
    QWidget* panel = window.find(QStringLiteral("frm_process_settings"));
    // geometry() is in the coordinates of the parent and contentsRect() in those of the panel
    // itself, so the comparison holds while the frame is a direct child of the panel.
    QCOMPARE(sys->geometry().right(), panel->contentsRect().right());
  }

  // One toggle of each kind in each starting state, so switching on and switching off are both
  // tried first.
  void clicking_a_toggle_switches_it_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("initially_on");
    QTest::newRow("flag off") << "btn_keep_color" << false;
    QTest::newRow("flag on") << "btn_keep_translated_part" << true;
    QTest::newRow("channel off") << chan_button(5) << false;
    QTest::newRow("channel on") << chan_button(0) << true;
    QTest::newRow("category off") << sys_button(31) << false;
    QTest::newRow("category on") << sys_button(7) << true;
  }
  // Clicks twice, so the toggle has to go to the other state and come back.
  void clicking_a_toggle_switches_it() {
    QFETCH(QString, button);
    QFETCH(bool, initially_on);
    TestWindow window;
    // A copy of the settings, which later clicks do not change.
    const CleaningOptions before = window.gui->cleaning_options();
    QTest::mouseClick(window.button(button), Qt::LeftButton);
    expect_toggle_state(window, button, !initially_on);
    QTest::mouseClick(window.button(button), Qt::LeftButton);
    expect_toggle_state(window, button, initially_on);
    // After both clicks all channels and categories must be as before, which catches a click that
    // also switched another button.
    QVERIFY(window.gui->cleaning_options().chan_toggle == before.chan_toggle);
    QVERIFY(window.gui->cleaning_options().sys_toggle == before.sys_toggle);
  }

  // Presses the button through the accessibility interface, as a screen reader does, without any
  // mouse event.
  void accessibility_press_switches_a_toggle() {
    TestWindow window;
    QPushButton* button = window.button(QStringLiteral("btn_keep_timestamp"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    // Either pointer can be null when a widget offers no interface or no actions, so both are
    // checked before the press.
    QVERIFY(face && face->actionInterface());
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press may take effect only once events are processed, so the setting is waited for.
    QTRY_VERIFY(window.gui->cleaning_options().keep_timestamp);
    QVERIFY(accessible_checked(button));
  }

  void system_off_hides_categories_and_keeps_their_states() {
    TestWindow window;
    QWidget* sys = window.find(QStringLiteral("frm_btn_sys"));
    // Taken before the frame is hidden, to compare with its place when it is shown again.
    const QRect place = sys->geometry();
    // Category 8 starts off, so having it on later proves that the state was kept and not set back
    // to the initial one.
    QTest::mouseClick(window.button(sys_button(8)), Qt::LeftButton);    // DG on
    QTest::mouseClick(window.button(chan_button(13)), Qt::LeftButton);  // SYSTEM off
    QVERIFY(!sys->isVisible());
    // A hidden frame keeps its cell in the grid, so it can come back in the same place.
    QCOMPARE(grid_cell(sys), (QList<int>{13, 0, 1, 2}));
    QVERIFY(window.gui->cleaning_options().sys_toggle[8]);
    QTest::mouseClick(window.button(chan_button(13)), Qt::LeftButton);  // SYSTEM on
    // The layout is worked out again while events are processed, so the frame and its place are
    // waited for.
    QTRY_VERIFY(sys->isVisible());
    QTRY_COMPARE(sys->geometry(), place);
    // Three cases: 8 was changed by hand, 7 started on and 0 started off. All must come through
    // the hiding unchanged.
    expect_toggle_state(window, sys_button(8), true);
    expect_toggle_state(window, sys_button(7), true);
    expect_toggle_state(window, sys_button(0), false);
  }

  // There is one settings panel for two tabs. It moves to the frame of the tab that is shown, so
  // its toggles keep their states.
  void settings_panel_follows_the_tab() {
    TestWindow window;
    QWidget* panel = window.find(QStringLiteral("frm_process_settings"));
    // Switched away from its initial state first, so that the last check can tell a panel that
    // moved from one that was built anew.
    QTest::mouseClick(window.button(QStringLiteral("btn_keep_color")), Qt::LeftButton);

    click_tab(window, QStringLiteral("Multi file input/output"));
    QCOMPARE(panel->parentWidget(), window.find(QStringLiteral("frm_multi_file")));
    QCOMPARE(grid_cell(panel), (QList<int>{5, 0, 1, 2}));
    QVERIFY(panel->isVisible());

    click_tab(window, QStringLiteral("Organise logs"));
    // The organise tab does not take the panel. It stays in the multi-file frame and is out of
    // sight only because that page is not shown.
    QCOMPARE(panel->parentWidget(), window.find(QStringLiteral("frm_multi_file")));
    QVERIFY(!panel->isVisible());

    click_tab(window, QStringLiteral("Single file input/output"));
    QCOMPARE(panel->parentWidget(), window.find(QStringLiteral("frm_single_file")));
    QCOMPARE(grid_cell(panel), (QList<int>{5, 0, 1, 2}));
    QVERIFY(panel->isVisible());
    expect_toggle_state(window, QStringLiteral("btn_keep_color"), true);
  }

  // The page shown decides, not its text: a style that adds "&" accelerators to the
  // tab texts changes nothing.
  void tab_routing_follows_the_page_not_its_text() {
    TestWindow window;
    auto* notebook = window.find<QTabWidget>(QStringLiteral("ntb_file_selection"));
    // New texts for the first three tabs; the Search tab keeps its own. Comparing with the old
    // texts would no longer find any of these three.
    const QStringList texts = {QStringLiteral("&Single file input/output"),
                               QStringLiteral("M&ulti file input/output"),
                               QStringLiteral("&Organise logs")};
    for (int i = 0; i < texts.size(); ++i) notebook->setTabText(i, texts[i]);
    QWidget* panel = window.find(QStringLiteral("frm_process_settings"));
    QTemporaryDir dir;
    const QString input = file_in(dir, QStringLiteral("log_Anna_2023.txt"));
    write_bytes(input, "2023/01/15 12:34:56 (SAY) * hi\n");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("multi")));
    // Only the multi-file entries are filled in, so a single-file run started by mistake would
    // report an error instead of writing this result.
    window.set_entry("ent_input_multi", input);
    window.set_entry("ent_output_multi", file_in(dir, QStringLiteral("multi")));

    click_tab(window, texts[1]);
    QCOMPARE(panel->parentWidget(), window.find(QStringLiteral("frm_multi_file")));
    QVERIFY(window.click_and_finish(QStringLiteral("btn_process")));
    // Of "2023/01/15 12:34:56 (SAY) * hi" only "hi" is left with the initial settings.
    QCOMPARE(read_written(file_in(dir, QStringLiteral("multi/log_Anna_2023.txt"))),
             QByteArray("hi\n"));
    QVERIFY(window.dialogs.errors.isEmpty());  // not the single-file run on empty entries

    // The organise tab comes between the two, so the way back to the single-file page starts from
    // a tab that does not take the panel.
    click_tab(window, texts[2]);
    QCOMPARE(panel->parentWidget(), window.find(QStringLiteral("frm_multi_file")));
    click_tab(window, texts[0]);
    QCOMPARE(panel->parentWidget(), window.find(QStringLiteral("frm_single_file")));
    window.set_entry("ent_input", QString());
    QVERIFY(
        window.click_and_finish(QStringLiteral("btn_process")));  // the single-file run: its box
    // Exactly one error box: the run on the empty input, none from the multi-file run before it.
    QCOMPARE(window.dialogs.errors.size(), 1);
  }

  // On the multi-file tab "Process!" starts the multi-file run, not the single-file
  // run, and the result of the last run stays on the button whatever the tab.
  void process_button_keeps_its_text_and_follows_the_tab() {
    // Runs single, multi and single again in one window, with tab changes between, and checks the
    // button's text and the files after each step.
    TestWindow window;
    QTemporaryDir dir;
    const QString output = file_in(dir, QStringLiteral("out.txt"));
    const QString input = file_in(dir, QStringLiteral("in.txt"));
    write_bytes(input, "2023/01/15 12:34:56 (SAY) * hi\n");
    window.set_entry("ent_input", input);
    window.set_entry("ent_output", output);
    QPushButton* process = window.button(QStringLiteral("btn_process"));
    QTest::mouseClick(process, Qt::LeftButton);
    QVERIFY(window.finish_run());
    // The text says "1 lines" for a single line too; the wording does not change with the count.
    const QString done = QStringLiteral("Processing done! (1 lines kept out of 1 original lines)");
    QCOMPARE(process->text(), done);

    click_tab(window, QStringLiteral("Multi file input/output"));
    QCOMPARE(process->text(), done);
    // With the first result gone, finding the file again after the next run would mean that the
    // single-file run had started.
    QVERIFY(QFile::remove(output));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("multi")));
    // The added TELL line is not kept with the initial settings, so this run gives 1 of 2 lines
    // and a button text that differs from the first.
    write_bytes(input, "2023/01/15 12:34:56 (SAY) * hi\n2023/01/15 12:34:57 (TELL) * psst\n");
    window.set_entry("ent_input_multi", input);
    window.set_entry("ent_output_multi", file_in(dir, QStringLiteral("multi")));
    QTest::mouseClick(process, Qt::LeftButton);
    QVERIFY(window.finish_run());
    QVERIFY(!QFile::exists(output));
    // A multi-file result has the name of its input, in the folder chosen as output.
    QCOMPARE(read_written(file_in(dir, QStringLiteral("multi/in.txt"))), QByteArray("hi\n"));
    const QString multi_done =
        QStringLiteral("Processing done! (1 lines kept out of 2 original lines)");
    QCOMPARE(process->text(), multi_done);

    click_tab(window, QStringLiteral("Organise logs"));
    click_tab(window, QStringLiteral("Single file input/output"));
    // Passing through two tabs without a run leaves the last result on the button.
    QCOMPARE(process->text(), multi_done);
    window.set_entry("ent_output", output);
    QTest::mouseClick(process, Qt::LeftButton);
    QVERIFY(window.finish_run());
    // The input now has both lines, and the single-file run drops the TELL line as the multi-file
    // run did.
    QCOMPARE(read_written(output), QByteArray("hi\n"));
    QVERIFY(window.dialogs.errors.isEmpty());
  }
};

VORLEN_UI_TEST(gui_test, GuiTest)
#include "gui_test.moc"
