#pragma once
// The main of every window test program:
//     MERK_TEST_MAIN(MyTest)
// runs the QtTest class MyTest in a QApplication inside a home of its own (TestHome), so that
// no test touches the user's files. RunWindowTest does the same for another application class
// and an application-wide set-up (the workshop's tests use it that way). A test class may have
// a static initMain(): it runs before the application is made, for environment Qt must see.
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QTest>

namespace merk::harness {

template <class Test, class App = QApplication>
int RunWindowTest(int argc, char** argv, void (*setUp)() = nullptr) {
    const TestHome home;
    if constexpr (requires { Test::initMain(); }) Test::initMain();
    App application(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true); // as QTEST_MAIN does
    if (setUp) setUp();
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace merk::harness

#define MERK_TEST_MAIN(Test)                                                                       \
    int main(int argc, char** argv) {                                                              \
        return merk::harness::RunWindowTest<Test>(argc, argv);                                     \
    }
