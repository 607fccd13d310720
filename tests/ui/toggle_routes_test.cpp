// Every way of switching a toggle (mouse, Space, an accessibility tool's Press or
// Toggle) changes the setting, the look and, for SYSTEM, the category frame together,
// and the run cleans with what the buttons show.
#include <QAccessibleActionInterface>
#include <QTemporaryDir>
#include <QtTest>

#include "cleaning/channel_tables.h"
#include "cleaning/cleaning_options.h"
#include "ui_test_main.h"
#include "window_probe.h"

namespace {

enum class Route { mouse, space, accessible_press, accessible_toggle };

// Mouse and Space go through Qt Test's simulated input, while the two accessible routes call the
// action that an assistive tool would call on the button's accessibility interface.
void switch_by(QPushButton* button, Route route) {
  const auto act = [button](const QString& action) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    if (!face || !face->actionInterface()) qFatal("no accessible actions");
    face->actionInterface()->doAction(action);
  };
  switch (route) {
    case Route::mouse:
      QTest::mouseClick(button, Qt::LeftButton);
      break;
    case Route::space:
      QTest::keyClick(button, Qt::Key_Space);
      break;
    case Route::accessible_press:
      act(QAccessibleActionInterface::pressAction());
      break;
    case Route::accessible_toggle:
      act(QAccessibleActionInterface::toggleAction());
      break;
  }
}

// The setting behind the three buttons these tests switch.
bool setting(const vorlen::CleaningOptions& options, const QString& button) {
  if (button == QStringLiteral("btn_keep_timestamp")) return options.keep_timestamp;
  if (button == QStringLiteral("btn_chan_toggle_SYSTEM")) {
    return options.chan_toggle[vorlen::system_channel_index];
  }
  // Entry 3 of sys_toggle belongs to XP. A button name not handled here ends the program below, so
  // a new button in the test table needs its own line.
  if (button == QStringLiteral("btn_sys_toggle_XP")) return options.sys_toggle[3];
  qFatal("no setting behind %s", qPrintable(button));
}

// One spoken line and two system lines of different categories, so a run with SYSTEM off has to
// drop both of the latter.
const QByteArray routes_log = ts + "(SAY) * You say: hello\n" +  //
                              ts + "(SYSTEM/XP) * You gain 10 XP\n" + ts +
                              "(SYSTEM/ZON) * You enter Vorlen\n";

}  // namespace

// Lets a QVariant carry a Route, which is how Qt Test stores the column and QFETCH reads it back.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Route)

class ToggleRoutesTest : public QObject {
  Q_OBJECT

 private slots:
  void every_route_switches_setting_look_and_frame_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("initially_on");
    QTest::addColumn<Route>("route");
    const struct {
      const char* name;
      Route route;
    } routes[] = {{"mouse", Route::mouse},
                  {"space", Route::space},
                  {"accessible press", Route::accessible_press},
                  {"accessible toggle", Route::accessible_toggle}};
    // The flag is the state in which a newly opened window shows the button; it must follow the
    // program's defaults, as the test derives its expected states from it.
    const struct {
      const char* name;
      bool on;
    } buttons[] = {{"btn_keep_timestamp", false},
                   {"btn_chan_toggle_SYSTEM", true},
                   {"btn_sys_toggle_XP", false}};
    // Crosses four routes with three buttons into twelve rows, named like "btn_keep_timestamp,
    // mouse".
    for (const auto& route : routes) {
      for (const auto& button : buttons) {
        QTest::addRow("%s, %s", button.name, route.name)
            << QString::fromLatin1(button.name) << button.on << route.route;
      }
    }
  }
  void every_route_switches_setting_look_and_frame() {
    QFETCH(QString, button);
    QFETCH(bool, initially_on);
    QFETCH(Route, route);
    TestWindow window;
    QPushButton* toggle = window.button(button);
    QWidget* categories = window.find(QStringLiteral("frm_btn_sys"));
    // Taken before the first switch, as the reference for the geometry check at the end of each
    // pass.
    const QRect place = toggle->geometry();
    // Switches away from the initial state and back. For btn_keep_timestamp, which starts off, the
    // expected states are true and then false.
    for (const bool on : {!initially_on, initially_on}) {
      switch_by(toggle, route);
      // An accessible press on a Qt button may finish only after doAction returns, so this runs
      // the event loop until the state changes. The checks that follow do not retry: setting, look
      // and frame must already agree with the button.
      QTRY_COMPARE(toggle->isChecked(), on);
      QCOMPARE(setting(window.gui->cleaning_options(), button), on);
      QCOMPARE(accessible_checked(toggle), on);
      QCOMPARE(toggle->font().bold(), on);
      const ToggleLook look = read_look(toggle);
      QCOMPARE(look.background.name(), on ? QStringLiteral("#99e599") : QStringLiteral("#ffcccb"));
      QCOMPARE(look.raised, !on);
      // SYSTEM shows or hides the categories; the others leave them shown.
      const bool categories_shown = button == QStringLiteral("btn_chan_toggle_SYSTEM") ? on : true;
      QCOMPARE(categories->isVisible(), categories_shown);
      // Bold letters do not make the button wider: nothing around it moves.
      QTRY_COMPARE(toggle->geometry(), place);
    }
  }

  // "Keep timestamp" on and SYSTEM off through the Toggle action alone: the run
  // writes timestamps and no system lines.
  void accessible_toggle_reaches_the_run() {
    TestWindow window;
    QTemporaryDir dir;
    const QString input = file_in(dir, QStringLiteral("in.txt"));
    const QString output = file_in(dir, QStringLiteral("out.txt"));
    write_bytes(input, routes_log);
    // Timestamps start off and SYSTEM starts on, so one toggle of each gives the wanted setup.
    switch_by(window.button(QStringLiteral("btn_keep_timestamp")), Route::accessible_toggle);
    switch_by(window.button(QStringLiteral("btn_chan_toggle_SYSTEM")), Route::accessible_toggle);
    window.set_entry("ent_input", input);
    window.set_entry("ent_output", output);
    // Waits for the run to end, up to a minute, so the output is not read while it is still being
    // written.
    QVERIFY(window.click_and_finish(QStringLiteral("btn_process")));
    // The spoken line keeps its timestamp but loses "(SAY) * ", and both system lines are gone.
    // read_written gives LF line ends on Windows too, so one expected text serves all platforms.
    QCOMPARE(read_written(output), ts + "You say: hello\n");
    QVERIFY(window.dialogs.errors.isEmpty());
  }
};

// The first argument becomes part of the function name run_toggle_routes_test and must match the
// entry in ui_test_files.inc.
VORLEN_UI_TEST(toggle_routes_test, ToggleRoutesTest)
#include "toggle_routes_test.moc"
