// The box after an organiser run, from the run's result: which one, and that it names
// every file with its reason.
#include <QtTest>

#include "batch/log_organiser.h"
#include "organise_report.h"

namespace {

vorlen::FileError error(int i) {
  return {"/logs/file" + std::to_string(i) + ".txt", "reason " + std::to_string(i)};
}

std::vector<vorlen::FileError> errors(int count) {
  std::vector<vorlen::FileError> list;
  for (int i = 0; i < count; ++i) list.push_back(error(i));
  return list;
}

QString line_for(int i) {
  return QStringLiteral("/logs/file%1.txt: reason %1").arg(i);
}

}  // namespace

Q_DECLARE_METATYPE(vorlen::OrganiseResult)

class OrganiseReportTest : public QObject {
  Q_OBJECT

 private slots:
  void no_box_when_every_file_was_organised() {
    vorlen::OrganiseResult result;
    result.names = {"ann", "bob"};
    result.done = {3, 100};
    QVERIFY(!organise_error_box(result));
  }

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
    many_skipped.skipped = errors(listed_skipped_files + 5);
    QTest::newRow("more skipped than listed")
        << many_skipped << QStringLiteral("Files skipped while organising")
        << QStringList{QStringLiteral("these 25 files were"), line_for(0),
                       line_for(listed_skipped_files - 1), QStringLiteral("... and 5 more files")}
        << QStringList{line_for(listed_skipped_files)};
  }
  void box_names_the_files_and_reasons() {
    QFETCH(vorlen::OrganiseResult, result);
    QFETCH(QString, title);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, not_shown);
    const std::optional<ErrorBox> box = organise_error_box(result);
    QVERIFY(box);
    QCOMPARE(box->title, title);
    for (const QString& text : shown) QVERIFY2(box->message.contains(text), qPrintable(text));
    for (const QString& text : not_shown) QVERIFY2(!box->message.contains(text), qPrintable(text));
  }
};

QTEST_MAIN(OrganiseReportTest)
#include "organise_report_test.moc"
