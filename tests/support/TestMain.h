#pragma once

#include "tests/support/TestEnvironment.h"
#include "tests/support/WarningGuard.h"

#include <QApplication>
#include <QCoreApplication>

namespace wz::test {

template <class TestClass, class Application> int runTestMain(int argc, char** argv)
{
    TestEnvironment environment;
    if constexpr (std::is_same_v<Application, QApplication>)
        QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    Application application(argc, argv);
    TestClass test;
    return WarningGuard::run(&test, argc, argv);
}

} // namespace wz::test

// main() of a test that needs widgets.
#define WZ_TEST_MAIN(TestClass)                                                                    \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        return wz::test::runTestMain<TestClass, QApplication>(argc, argv);                         \
    }

// main() of a test that needs no widgets.
#define WZ_TEST_CORE_MAIN(TestClass)                                                               \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        return wz::test::runTestMain<TestClass, QCoreApplication>(argc, argv);                     \
    }
