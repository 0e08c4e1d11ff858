/*
 * Exercises the message guard from inside a running test program: an announced warning and debug
 * output must leave a test passing, and isAllowed() must tell a few platform messages from real
 * faults. The last test inspects the environment the program runs in, whose settings and temporary
 * files must lie in a test folder.
 */
#include "tests/support/TestMain.h"

#include <QDir>
#include <QSettings>
#include <QTest>
#include <QThread>

class WarningGuardTest : public QObject {
    Q_OBJECT

private slots:
    void expectedWarningPasses()
    {
        // The announcement has to come first; it is matched when the warning is printed.
        QTest::ignoreMessage(QtWarningMsg, "announced");
        qWarning("announced");
    }

    void debugOutputPasses() { qDebug("only a note"); }

    void platformMessagesAreAllowed_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("plugin") << "This plugin does not support propagateSizeHints()" << true;
        QTest::newRow("runtime dir")
            << "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting" << true;
        // This row and the next name the same request, SetInputFocus; the kind of error decides:
        // BadMatch is allowed, BadWindow is not.
        QTest::newRow("focus on an unmapped window")
            << "QXcbConnection: XCB error: 8 (BadMatch), sequence: 820, resource id: 2097188, "
               "major code: 42 (SetInputFocus), minor code: 0"
            << true;
        QTest::newRow("another X error")
            << "QXcbConnection: XCB error: 3 (BadWindow), sequence: 1, resource id: 1, major "
               "code: 42 (SetInputFocus), minor code: 0"
            << false;
        QTest::newRow("own text") << "QSqlDatabasePrivate::removeDatabase: in use" << false;
    }

    void platformMessagesAreAllowed()
    {
        QFETCH(QString, message);
        QFETCH(bool, allowed);
        QCOMPARE(wz::test::WarningGuard::isAllowed(message), allowed);
    }

    void settingsAndTemporaryFilesStayInTheTestFolder()
    {
        const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
        const QString temp = QDir::tempPath();
        QVERIFY(config.contains(QStringLiteral("wz-test-")));
        QVERIFY(temp.contains(QStringLiteral("wz-test-")));

        // Nothing is written; the file name alone tells where the settings would go.
        QSettings settings(QStringLiteral("qel"), QStringLiteral("vorlan-piechart"));
        QVERIFY(settings.fileName().startsWith(config));
    }
};

WZ_TEST_CORE_MAIN(WarningGuardTest)
#include "tst_WarningGuard.moc"
