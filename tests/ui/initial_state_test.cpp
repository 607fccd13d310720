// The window, the command line and the core start from one selection: the
// window's buttons, the defaults of `vorlen-logs clean` and
// CleaningOptions::initial() all equal the documented starting state, so that
// none of them can change alone.
#include <QProcess>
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

// SAY, SHOUT, EMOTES and SYSTEM with the ZON category; the translated text.
CleaningOptions documented_start() {
  CleaningOptions options;
  options.keep_translated_part = true;
  options.chan_toggle[0] = options.chan_toggle[1] = true;    // SAY, SHOUT
  options.chan_toggle[12] = options.chan_toggle[13] = true;  // EMOTES, SYSTEM
  options.sys_toggle[7] = true;                              // ZON
  return options;
}

QString latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The selection as the window's toggle buttons show it.
CleaningOptions read_from_buttons(const TestWindow& window) {
  CleaningOptions shown;
  for (const auto& flag : expected_flags) {
    shown.*flag.value = window.button(latin1(flag.button))->isChecked();
  }
  for (std::size_t i = 0; i < expected_channels.size(); ++i) {
    shown.chan_toggle[i] =
        window.button(QStringLiteral("btn_chan_toggle_") + latin1(expected_channels[i].name))
            ->isChecked();
  }
  for (std::size_t i = 0; i < expected_categories.size(); ++i) {
    shown.sys_toggle[i] =
        window.button(QStringLiteral("btn_sys_toggle_") + latin1(expected_categories[i].code))
            ->isChecked();
  }
  return shown;
}

bool same_selection(const CleaningOptions& a, const CleaningOptions& b) {
  for (const auto& flag : expected_flags) {
    if (a.*flag.value != b.*flag.value) return false;
  }
  return a.chan_toggle == b.chan_toggle && a.sys_toggle == b.sys_toggle;
}

// A log with one line for every channel and every category, each with every part
// that a flag keeps or strips, so that any change of selection changes the result.
QByteArray every_kind_of_line() {
  QByteArray log;
  auto add = [&log](const QString& tag) {
    log += (QStringLiteral("2023/01/15 12:34:56 ") + tag + QStringLiteral(" * @{F00F}You say: ") +
            tag + QStringLiteral(" {:en:hello}@{Wbonjour\n"))
               .toUtf8();
  };
  for (std::size_t i = 0; i < 12; ++i) {  // up to EMOTES
    add(QLatin1Char('(') + latin1(expected_channels[i].name) + QLatin1Char(')'));
  }
  add(QStringLiteral("(SAY/EMT)"));
  add(QStringLiteral("(SYSTEM)"));
  for (std::size_t i = 1; i < expected_categories.size(); ++i) {
    add(QStringLiteral("(SYSTEM/") + latin1(expected_categories[i].code) + QLatin1Char(')'));
  }
  return log;
}

// The command line's options that select what the window shows.
QStringList options_for(const CleaningOptions& options) {
  auto list = [](const auto& selection, auto name_of) {
    QStringList items;
    for (std::size_t i = 0; i < selection.size(); ++i) {
      if (selection[i]) items << name_of(i);
    }
    return items.isEmpty() ? QStringLiteral("none") : items.join(QLatin1Char(','));
  };
  QStringList keep{QStringLiteral("none")};  // --keep adds to the default: start from nothing
  QStringList arguments;
  for (const auto& flag : expected_flags) {
    if (!(options.*flag.value)) continue;
    if (!flag.keep_word.empty())
      keep << latin1(flag.keep_word);
    else
      arguments << QStringLiteral("--replace-charname");
  }
  arguments << QStringLiteral("--channels")
            << list(options.chan_toggle,
                    [](std::size_t i) { return latin1(expected_channels[i].name); })
            << QStringLiteral("--system")
            << list(options.sys_toggle,
                    [](std::size_t i) { return latin1(expected_categories[i].code); })
            << QStringLiteral("--keep") << keep.join(QLatin1Char(','));
  return arguments;
}

// What `vorlen-logs clean INPUT OUTPUT options...` writes.
QByteArray cleaned_by_command_line(const QString& input, const QString& output,
                                   const QStringList& options) {
  QProcess program;
  program.start(
      QStringLiteral(VORLEN_LOGS_PATH),
      QStringList{QStringLiteral("clean"), input, output, QStringLiteral("--quiet")} + options);
  if (!program.waitForFinished(60000) || program.exitCode() != 0) {
    qWarning() << program.readAllStandardError();
    return "(vorlen-logs failed)";
  }
  QFile file(output);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no output)");
}

}  // namespace

class InitialStateTest : public QObject {
  Q_OBJECT

 private slots:
  void core_window_and_command_line_start_alike() {
    QVERIFY2(same_selection(CleaningOptions::initial(), documented_start()),
             "CleaningOptions::initial() is not the documented starting state");

    TestWindow window;
    const CleaningOptions shown = read_from_buttons(window);
    QVERIFY2(same_selection(shown, CleaningOptions::initial()),
             "the window's buttons do not start as CleaningOptions::initial()");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString input = file_in(dir, QStringLiteral("log_Anna_1.txt"));
    QFile log(input);
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write(every_kind_of_line());
    log.close();
    const QByteArray by_default =
        cleaned_by_command_line(input, file_in(dir, QStringLiteral("defaults.txt")), {});
    const QByteArray as_window = cleaned_by_command_line(
        input, file_in(dir, QStringLiteral("window.txt")), options_for(shown));
    QVERIFY(!as_window.isEmpty());
    QCOMPARE(by_default, as_window);
    // The comparison can tell: one more channel changes the result.
    CleaningOptions more = shown;
    more.chan_toggle[5] = true;  // TELL
    QVERIFY(cleaned_by_command_line(input, file_in(dir, QStringLiteral("more.txt")),
                                    options_for(more)) != as_window);
  }
};

VORLEN_UI_TEST(initial_state_test, InitialStateTest)
#include "initial_state_test.moc"
