// The box after an organiser run, from the run's result: which one, and that it names
// every file with its reason.
#include <QtTest>

#include "organise/log_organiser.h"
#include "organise_report.h"
#include "run_report.h"
#include "ui_test_main.h"

namespace {

using vorlen::ui::ErrorBox;
using vorlen::ui::listed_skipped_files;
using vorlen::ui::organise_error_box;

// The number goes into both the path and the reason, so error(7) is "/logs/file7.txt" with "reason
// 7" and a check can tell which entry reached the box.
vorlen::FileError error(int i) {
  return {"/logs/file" + std::to_string(i) + ".txt", "reason " + std::to_string(i)};
}

// Numbered from 0: errors(2) holds files 0 and 1.
std::vector<vorlen::FileError> errors(int count) {
  std::vector<vorlen::FileError> list;
  for (int i = 0; i < count; ++i) list.push_back(error(i));
  return list;
}

// One arg() call fills both %1 marks. The ".txt" after the number keeps line_for(2) from matching
// inside the line of file 20.
QString line_for(int i) {
  return QStringLiteral("/logs/file%1.txt: reason %1").arg(i);
}

// partly(5, 2) gives files 5 and 6 with 1005 and 1006 lines. The free start number lets a row keep
// these files apart from those of errors(), which start at 0.
std::vector<vorlen::PartlyOrganised> partly(int first, int count) {
  std::vector<vorlen::PartlyOrganised> list;
  for (int i = first; i < first + count; ++i) list.push_back({error(i), 1000u + i});
  return list;
}

// Must stay in step with partly(): the line count is again 1000 + i, so file 3 reads "1003 lines
// filed, then reason 3", without a thousands comma.
QString partly_line_for(int i) {
  return QStringLiteral("/logs/file%1.txt: %2 lines filed, then reason %1").arg(i).arg(1000 + i);
}

}  // namespace

// Lets QVariant hold the result, which addColumn and QFETCH below need. The macro has to stand at
// global scope, outside the unnamed namespace, and before those uses.
Q_DECLARE_METATYPE(vorlen::OrganiseResult)

class OrganiseReportTest : public QObject {
  Q_OBJECT

 private slots:
  // The values are written as quint64{...} because a plain 0 would be an int, and Qt Test rejects
  // a value whose type differs from its column's.
  void progress_counts_files_and_lines_in_the_singular_or_plural_data() {
    QTest::addColumn<quint64>("files");
    QTest::addColumn<quint64>("lines");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << quint64{0} << quint64{0}
                          << QStringLiteral("Organising... 0 files, 0 lines");
    QTest::newRow("one of each") << quint64{1} << quint64{1}
                                 << QStringLiteral("Organising... 1 file, 1 line");
    QTest::newRow("many") << quint64{2} << quint64{12345}
                          << QStringLiteral("Organising... 2 files, 12,345 lines");
  }

  void progress_counts_files_and_lines_in_the_singular_or_plural() {
    QFETCH(quint64, files);
    QFETCH(quint64, lines);
    QFETCH(QString, text);
    QCOMPARE(vorlen::ui::organise_progress_text({files, lines}), text);
  }

  // Names and totals alone must not raise a box: nothing here is refused, stopped, skipped, partly
  // filed or cancelled, so the returned optional is empty.
  void no_box_when_every_file_was_organised() {
    vorlen::OrganiseResult result;
    result.names = {"ann", "bob"};
    result.done = {3, 100};
    QVERIFY(!organise_error_box(result));
  }

  // Each row fills some fields of a result. Where several are set, the title shows which one wins:
  // refused over skipped, stopped over skipped or partly, partly over skipped, and cancelled over
  // partly.
  void box_names_the_files_and_reasons_data() {
    QTest::addColumn<vorlen::OrganiseResult>("result");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("not_shown");
    vorlen::OrganiseResult refused;
    refused.refused = error(7);
    refused.skipped = errors(1);  // a refused run reads nothing; only the refusal counts
    QTest::newRow("refused") << refused << QStringLiteral("Organising refused")
                             << QStringList{QStringLiteral("\"/logs/file7.txt\": reason 7"),
                                            QStringLiteral("no file was written")}
                             << QStringList{line_for(0)};
    vorlen::OrganiseResult stopped;
    stopped.stopped = error(9);
    stopped.skipped = errors(2);
    // Unlike a refusal, a stop keeps the skipped files in the message, beside the file that ended
    // the run.
    QTest::newRow("stopped after skips")
        << stopped << QStringLiteral("Error while organising")
        << QStringList{QStringLiteral("File: /logs/file9.txt\nReason: reason 9"), line_for(0),
                       line_for(1)}
        << QStringList();
    vorlen::OrganiseResult one_skipped;
    one_skipped.skipped = errors(1);
    QTest::newRow("one skipped") << one_skipped << QStringLiteral("Files skipped while organising")
                                 << QStringList{QStringLiteral("this file was"), line_for(0)}
                                 << QStringList();
    vorlen::OrganiseResult many_skipped;
    // The literal 25 below holds for a limit of 20: files 0 to 19 are listed, file 20 is the first
    // left out, and 5 remain. Changing the limit means changing the counts here and in the other
    // row that exceeds it.
    many_skipped.skipped = errors(listed_skipped_files + 5);
    QTest::newRow("more skipped than listed")
        << many_skipped << QStringLiteral("Files skipped while organising")
        << QStringList{QStringLiteral("these 25 files were"), line_for(0),
                       line_for(listed_skipped_files - 1), QStringLiteral("... and 5 more files")}
        << QStringList{line_for(listed_skipped_files)};
    vorlen::OrganiseResult one_partly;
    one_partly.partly = partly(3, 1);
    QTest::newRow("one partly organised")
        << one_partly << QStringLiteral("Files partly organised")
        << QStringList{QStringLiteral("but this file was only partly organised"),
                       partly_line_for(3)}
        << QStringList{QStringLiteral("left unread"), QStringLiteral("skipped")};
    vorlen::OrganiseResult both;
    both.skipped = errors(2);
    both.partly = partly(5, 2);
    // Files 0 and 1 are skipped, 5 and 6 partly filed. The last text checks that file 5 does not
    // turn up in the skipped list as well.
    QTest::newRow("skipped and partly organised")
        << both << QStringLiteral("Files partly organised")
        << QStringList{QStringLiteral("but these 2 files were left unread:\n- ") + line_for(0),
                       line_for(1), QStringLiteral("and these 2 files were only partly organised"),
                       partly_line_for(5), partly_line_for(6)}
        << QStringList{QStringLiteral("- ") + line_for(5)};
    vorlen::OrganiseResult many_partly;
    // The same limit applies to this list: 20 + 2 gives 22 files, with file 20 the first one not
    // shown.
    many_partly.partly = partly(0, listed_skipped_files + 2);
    QTest::newRow("more partly organised than listed")
        << many_partly << QStringLiteral("Files partly organised")
        << QStringList{QStringLiteral("these 22 files were"), partly_line_for(0),
                       QStringLiteral("... and 2 more files")}
        << QStringList{partly_line_for(listed_skipped_files)};
    vorlen::OrganiseResult stopped_after_partly;
    stopped_after_partly.stopped = error(9);
    stopped_after_partly.partly = partly(4, 1);
    QTest::newRow("stopped after a partly organised file")
        << stopped_after_partly << QStringLiteral("Error while organising")
        << QStringList{QStringLiteral("File: /logs/file9.txt\nReason: reason 9"),
                       QStringLiteral("Files partly organised before it stopped:\n- ") +
                           partly_line_for(4)}
        << QStringList{QStringLiteral("left unread")};
    vorlen::OrganiseResult cancelled_before;
    // A line count of 0 selects the "before ... was read" wording; the 1024 in the next row
    // selects "its first 1,024 lines".
    cancelled_before.cancelled = vorlen::OrganiseCancel{"/logs/file8.txt", 0};
    cancelled_before.done = {2, 1500};
    cancelled_before.day_files = 4;
    QTest::newRow("cancelled before a file")
        << cancelled_before << QStringLiteral("Organising cancelled")
        << QStringList{QStringLiteral("cancelled before /logs/file8.txt was read"),
                       QStringLiteral("2 files, 1,500 lines into 4 day files")}
        << QStringList{QStringLiteral("its first")};
    vorlen::OrganiseResult cancelled_inside;
    cancelled_inside.cancelled = vorlen::OrganiseCancel{"/logs/file8.txt", 1024};
    cancelled_inside.partly = partly(4, 1);
    QTest::newRow("cancelled inside a file")
        << cancelled_inside << QStringLiteral("Organising cancelled")
        << QStringList{QStringLiteral(
                           "while reading /logs/file8.txt: its first 1,024 lines are filed"),
                       QStringLiteral("Files partly organised before it stopped:\n- ") +
                           partly_line_for(4)}
        << QStringList{};
  }
  void box_names_the_files_and_reasons() {
    QFETCH(vorlen::OrganiseResult, result);
    QFETCH(QString, title);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, not_shown);
    const std::optional<ErrorBox> box = organise_error_box(result);
    // QVERIFY returns from the test on failure, so the box is not dereferenced when it is empty.
    QVERIFY(box);
    QCOMPARE(box->title, title);
    for (const QString& text : shown) QVERIFY2(box->message.contains(text), qPrintable(text));
    // On failure the output is the fragment looked for, not the whole message.
    for (const QString& text : not_shown) QVERIFY2(!box->message.contains(text), qPrintable(text));
  }
};

VORLEN_UI_TEST(organise_report_test, OrganiseReportTest)
#include "organise_report_test.moc"
