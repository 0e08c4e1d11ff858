#pragma once

#include <QtGlobal>

class QObject;

namespace wz::test {

// Runs a QtTest object and fails the running test on any warning, critical or fatal
// message it did not announce with QTest::ignoreMessage, except a few messages of Qt's
// platform plugins that say nothing about the code under test.
class WarningGuard {
public:
    static int run(QObject* testObject, int argc, char** argv);

    static bool isAllowed(const QString& message);

private:
    static void handleMessage(
        QtMsgType type, const QMessageLogContext& context, const QString& message);
};

} // namespace wz::test
