#pragma once

#include "tests/support/TestMain.h"

#include <QApplication>

// main() of a test that needs widgets; the test lists testsupportwidgets in its LIBS.
#define WZ_TEST_MAIN(TestClass)                                                                    \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        QApplication::setAttribute(Qt::AA_Use96Dpi, true);                                         \
        return wz::test::runTestMain<TestClass, QApplication>(argc, argv);                         \
    }
