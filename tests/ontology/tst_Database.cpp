/*
 * Checks that connection names picked by wz::database are free in Qt's registry of SQL
 * connections, which the whole process shares. One test takes names by hand and asks for the next
 * free one, others register names from one or many threads, and the last ties a registration to
 * the lifetime of a Connection object. Since the registry outlasts a test, cleanup() has to empty
 * it before the next one starts.
 */
#include "ontology/Connection.h"
#include "ontology/Database.h"

#include "tests/support/TestMain.h"

#include <QMutex>
#include <QSqlDatabase>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void nameSkipsRegisteredNames_data();
    void nameSkipsRegisteredNames();
    void addConnectionRegistersFreeName();
    void threadsNeverShareName();
    void connectionLivesWithItsObject();
};

// Qt Test calls this after each test function and each data row. connectionNames() returns a list
// of its own, so removing names while looping over it is fine.
void TestDatabase::cleanup()
{
    for (const QString& name : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(name);
}

void TestDatabase::nameSkipsRegisteredNames_data()
{
    const QString base = QStringLiteral("qel-ontology-reader");
    // The suffix is an underscore and the character with code 1, not the digit "1", so it does not
    // show in most output.
    const QString first = base + QStringLiteral("_") + QChar(1);
    const QString second = base + QStringLiteral("_") + QChar(2);
    QTest::addColumn<QStringList>("registered");
    QTest::addColumn<QString>("name");

    QTest::newRow("free base") << QStringList() << base;
    QTest::newRow("base taken") << QStringList { base } << first;
    QTest::newRow("base and first taken") << QStringList { base, first } << second;
    // Each candidate is built from the base, never from the one before.
    QTest::newRow("only first taken") << QStringList { first } << base;
    QTest::newRow("other base taken") << QStringList { QStringLiteral("other") } << base;
}

void TestDatabase::nameSkipsRegisteredNames()
{
    QFETCH(QStringList, registered);
    QFETCH(QString, name);

    // Registering a name is enough to take it; no database is opened.
    for (const QString& taken : registered)
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), taken);
    QCOMPARE(wz::database::getConnectionName(QStringLiteral("qel-ontology-reader")), name);
    // Choosing registers nothing.
    QCOMPARE(QSqlDatabase::connectionNames().size(), registered.size());
}

void TestDatabase::addConnectionRegistersFreeName()
{
    const QString first = wz::database::addConnection(QStringLiteral("base"));
    const QString second = wz::database::addConnection(QStringLiteral("base"));
    QCOMPARE(first, QStringLiteral("base"));
    QCOMPARE(second, QStringLiteral("base_") + QChar(1));
    QVERIFY(QSqlDatabase::contains(first));
    // Passing false returns the connection without trying to open it, as it has no database name
    // set.
    QCOMPARE(QSqlDatabase::database(second, false).driverName(), QStringLiteral("QSQLITE"));
}

void TestDatabase::threadsNeverShareName()
{
    // Eight threads with 40 names each ask for the same base, so 320 different names must come
    // out.
    constexpr int threadCount = 8;
    constexpr int perThread = 40;
    QMutex mutex;
    QStringList names;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back(QThread::create([&] {
            for (int i = 0; i < perThread; ++i) {
                // The call stays outside the lock so that the threads really compete for names;
                // the mutex guards just the shared list.
                const QString name = wz::database::addConnection(QStringLiteral("shared"));
                QMutexLocker locker(&mutex);
                names << name;
            }
        }));
        threads.back()->start();
    }
    for (auto& thread : threads)
        QVERIFY(thread->wait(30000));

    QCOMPARE(names.size(), threadCount * perThread);
    // The size must still be 320 after this, which proves that no name was handed out twice.
    names.removeDuplicates();
    QCOMPARE(names.size(), threadCount * perThread);
    QCOMPARE(QSqlDatabase::connectionNames().size(), threadCount * perThread);
}

// Two objects with the same base live at once and must have different names. Both registrations
// must be gone once the scope ends.
void TestDatabase::connectionLivesWithItsObject()
{
    QString name;
    {
        const wz::database::Connection connection(QStringLiteral("owned"));
        name = connection.getName();
        QVERIFY(QSqlDatabase::contains(name));
        const wz::database::Connection second(QStringLiteral("owned"));
        QVERIFY(second.getName() != name);
    }
    QVERIFY(QSqlDatabase::connectionNames().isEmpty());
}

WZ_TEST_CORE_MAIN(TestDatabase)
#include "tst_Database.moc"
