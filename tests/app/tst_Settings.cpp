#include "app/Settings.h"
#include "tests/support/TestMain.h"

#include <QtTest>

namespace {

QString storeFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/qel/vorlan-piechart.conf");
}

// The test environment points the data location at a folder of its own.
QString ownDataFolder()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/qel/vorlan-piechart");
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void init() { QFile::remove(storeFile()); }

    void storeOfTheProgram()
    {
        const Vorlan::App::Settings settings;
        QCOMPARE(settings.organizationName(), QStringLiteral("qel"));
        QCOMPARE(settings.applicationName(), QStringLiteral("vorlan-piechart"));
        QCOMPARE(settings.scope(), QSettings::UserScope);
        // The test environment owns this folder, never the user's own settings.
        QCOMPARE(settings.fileName(), storeFile());
    }

    // Not the folder the program was started from: New wrote its files there.
    void nothingStored()
    {
        QVERIFY(Vorlan::App::Settings::getPath().isEmpty());
        QCOMPARE(Vorlan::App::Settings::getPathDir().absolutePath(), ownDataFolder());
        QVERIFY(!QFileInfo::exists(ownDataFolder()));
    }

    // Whatever names the running program gave itself, the folder is the one the toolkit
    // gives the store's organisation and application.
    void defaultPathIsTheToolkitsDataLocation()
    {
        const QString organization = QCoreApplication::organizationName();
        const QString application = QCoreApplication::applicationName();
        QCOMPARE(Vorlan::App::Settings::getDefaultPath(), ownDataFolder());
        QCoreApplication::setOrganizationName(QStringLiteral("qel"));
        QCoreApplication::setApplicationName(QStringLiteral("vorlan-piechart"));
        const QString toolkits = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QCoreApplication::setOrganizationName(organization);
        QCoreApplication::setApplicationName(application);
        QCOMPARE(Vorlan::App::Settings::getDefaultPath(), toolkits);
    }

    void pathRoundTrip_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("dirPath");

        QTest::newRow("absolute") << "/srv/vorlan/data"
                                  << "/srv/vorlan/data";
        QTest::newRow("relative") << "charts"
                                  << QDir::current().absoluteFilePath(QStringLiteral("charts"));
        QTest::newRow("spaces and accents") << QStringLiteral("/home/ana/Área de trabalho/taxa")
                                            << QStringLiteral("/home/ana/Área de trabalho/taxa");
        QTest::newRow("empty means the program's own data folder") << QString() << ownDataFolder();
    }

    void pathRoundTrip()
    {
        QFETCH(QString, path);
        QFETCH(QString, dirPath);
        Vorlan::App::Settings::setPath(QStringLiteral("/previous/folder"));

        Vorlan::App::Settings::setPath(path);

        QCOMPARE(Vorlan::App::Settings::getPath(), path);
        QCOMPARE(Vorlan::App::Settings::getPathDir().absolutePath(), dirPath);
    }

    void storedUnderItsKey()
    {
        Vorlan::App::Settings::setPath(QStringLiteral("/srv/vorlan"));

        QVERIFY(QFile::exists(storeFile()));
        const QSettings raw(storeFile(), QSettings::IniFormat);
        QCOMPARE(raw.childKeys(), QStringList { QStringLiteral("path") });
        QCOMPARE(raw.value(QStringLiteral("path")).toString(), QStringLiteral("/srv/vorlan"));
        const QSettings byName(QStringLiteral("qel"), QStringLiteral("vorlan-piechart"));
        QCOMPARE(byName.value(QStringLiteral("path")).toString(), QStringLiteral("/srv/vorlan"));
    }

    // An accepted empty folder is stored as such, not left at the old value.
    void emptyPathIsStored()
    {
        Vorlan::App::Settings::setPath(QStringLiteral("/srv/vorlan"));
        Vorlan::App::Settings::setPath(QString());

        const QSettings raw(storeFile(), QSettings::IniFormat);
        QVERIFY(raw.contains(QStringLiteral("path")));
        QVERIFY(Vorlan::App::Settings::getPath().isEmpty());
    }

    void readsWhatAnotherRunStored()
    {
        {
            QSettings other(QStringLiteral("qel"), QStringLiteral("vorlan-piechart"));
            other.setValue(QStringLiteral("path"), QStringLiteral("/from/last/run"));
        }
        QCOMPARE(Vorlan::App::Settings::getPath(), QStringLiteral("/from/last/run"));
    }
};

WZ_TEST_CORE_MAIN(TestSettings)
#include "tst_Settings.moc"
