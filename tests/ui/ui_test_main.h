#pragma once
// The window tests are one program, ui_tests: each file ends with
// VORLEN_UI_TEST(file_name, TestClass), and the program's first argument names the
// file whose tests run (ui_tests tk_tooltip_test -v2 ...). The rest of the arguments
// are Qt Test's. Each run is what QTEST_MAIN's program would do.
#include <QtTest>

#define VORLEN_UI_TEST(file_name, TestObject)                          \
  int run_##file_name(int argc, char** argv) {                         \
    QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
    QTEST_MAIN_SETUP()                                                 \
    TestObject test;                                                   \
    QTEST_SET_MAIN_SOURCE_PATH                                         \
    return QTest::qExec(&test, argc, argv);                            \
  }
