/*
 * Provides the main() of a test program: it sets up the environment, the application and the test
 * object, then leaves the run and its exit code to WarningGuard.
 */
#pragma once

#include "tests/support/TestEnvironment.h"
#include "tests/support/WarningGuard.h"

#include <QCoreApplication>

namespace wz::test {

template <class TestClass, class Application> int runTestMain(int argc, char** argv)
{
    // Declared first, so the variables are set before the application is constructed, and
    // destroyed last, so the folder outlives it.
    TestEnvironment environment;
    Application application(argc, argv);
    TestClass test;
    return WarningGuard::run(&test, argc, argv);
}

} // namespace wz::test

// main() of a test that needs no widgets.
#define WZ_TEST_CORE_MAIN(TestClass)                                                               \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        return wz::test::runTestMain<TestClass, QCoreApplication>(argc, argv);                     \
    }
