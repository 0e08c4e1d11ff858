/*
 * Makes a test fail when an unexpected warning is printed while it runs. run() places
 * handleMessage() in front of QtTest's own message handler, which is kept in qtTestHandler and
 * still receives each message. A message then fails the current test unless it is debug or info
 * output, matches an allowed pattern, or was announced to QtTest as expected.
 */
#include "tests/support/WarningGuard.h"

#include <QtTest/private/qtestlog_p.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QThread>

namespace wz::test {

namespace {

QtMessageHandler qtTestHandler = nullptr;

const QList<QRegularExpression>& allowedMessages()
{
    // Compiled once, on first use. Each pattern is anchored at the start, so a message that merely
    // quotes such a text further on still fails.
    static const QList<QRegularExpression> patterns = {
        QRegularExpression(QStringLiteral("^This plugin does not support ")),
        QRegularExpression(QStringLiteral("^QStandardPaths: XDG_RUNTIME_DIR not set")),
        QRegularExpression(QStringLiteral("^QStandardPaths: runtime directory ")),
        QRegularExpression(QStringLiteral("^Qt: Session management error")),
        QRegularExpression(QStringLiteral("^qt\\.qpa\\.xcb: ")),
        // Without a window manager, focus can go to a short-lived dialog the X server has
        // just unmapped; the server refuses it, and nothing of the program is wrong.
        QRegularExpression(QStringLiteral(
            "^QXcbConnection: XCB error: 8 \\(BadMatch\\).*major code: 42 \\(SetInputFocus\\)")),
    };
    return patterns;
}

void failCurrentTest(const QByteArray& text)
{
    // Records the failure without leaving the test function, which runs on; the reported location
    // is this line, not the test's.
    QTest::qFail(text.constData(), __FILE__, __LINE__);
}

} // namespace

bool WarningGuard::isAllowed(const QString& message)
{
    for (const auto& pattern : allowedMessages()) {
        if (pattern.match(message).hasMatch())
            return true;
    }
    return false;
}

void WarningGuard::handleMessage(
    QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // QtTest's handler strikes an announced message off its list when it arrives. A count that
    // falls from 2 to 1 across the call therefore means that this message was expected.
    const int expectedBefore = QTestLog::unhandledIgnoreMessages();
    qtTestHandler(type, context, message);
    if (type == QtDebugMsg || type == QtInfoMsg || isAllowed(message))
        return;
    const bool wasExpected = QTestLog::unhandledIgnoreMessages() < expectedBefore;
    if (wasExpected)
        return;

    const QByteArray text = "Unexpected message: " + message.toLocal8Bit();
    auto* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() == application->thread()) {
        failCurrentTest(text);
        return;
    }
    // QtTest's results belong to the main thread: fail there, as soon as it runs events.
    QMetaObject::invokeMethod(
        application, [text] { failCurrentTest(text); }, Qt::QueuedConnection);
}

int WarningGuard::run(QObject* testObject, int argc, char** argv)
{
    QTest::qInit(testObject, argc, argv);
    // Must follow qInit(), which installs QtTest's handler, the one saved here. It is put back
    // before qCleanup(), so QtTest takes down its own handler.
    qtTestHandler = qInstallMessageHandler(&WarningGuard::handleMessage);
    const int result = QTest::qRun();
    qInstallMessageHandler(qtTestHandler);
    QTest::qCleanup();
    return result;
}

} // namespace wz::test
