#include "app/NcbiTaxonomyUrl.h"
#include "tests/support/TestMain.h"

#include <QRegularExpression>
#include <QTest>

using Vorlan::App::ncbiTaxonomyUrl;

namespace {

const QUrl publicUrl(QStringLiteral("ftp://ftp.ncbi.nlm.nih.gov/pub/taxonomy/taxdmp.zip"));

} // namespace

class TestNcbiTaxonomyUrl : public QObject {
    Q_OBJECT

private slots:
    void replacementSetsServerOnly_data();
    void replacementSetsServerOnly();
    void unusableReplacementIsIgnored_data();
    void unusableReplacementIsIgnored();
    void environmentVariableIsRead();
};

void TestNcbiTaxonomyUrl::replacementSetsServerOnly_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QUrl>("url");

    QTest::newRow("none") << QString() << publicUrl;
    QTest::newRow("host and port")
        << "ftp://127.0.0.1:2121" << QUrl("ftp://127.0.0.1:2121/pub/taxonomy/taxdmp.zip");
    QTest::newRow("host alone takes the ftp port")
        << "ftp://mirror.example.org" << QUrl("ftp://mirror.example.org/pub/taxonomy/taxdmp.zip");
    QTest::newRow("path, query and user ignored")
        << " FTP://user:secret@localhost:21/other/dump.zip?x=1 "
        << QUrl("ftp://localhost:21/pub/taxonomy/taxdmp.zip");
    QTest::newRow("IPv6 host") << "ftp://[::1]:2121"
                               << QUrl("ftp://[::1]:2121/pub/taxonomy/taxdmp.zip");
}

void TestNcbiTaxonomyUrl::replacementSetsServerOnly()
{
    QFETCH(QString, replacement);
    QFETCH(QUrl, url);
    QCOMPARE(ncbiTaxonomyUrl(replacement), url);
}

void TestNcbiTaxonomyUrl::unusableReplacementIsIgnored_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::newRow("other scheme") << "http://127.0.0.1:8080";
    QTest::newRow("no scheme") << "127.0.0.1:2121";
    QTest::newRow("no host") << "ftp:///pub";
    QTest::newRow("port out of range") << "ftp://127.0.0.1:99999";
    QTest::newRow("not an address") << "ftp://exa mple.org";
}

void TestNcbiTaxonomyUrl::unusableReplacementIsIgnored()
{
    QFETCH(QString, replacement);
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^VORLAN_TAXONOMY_FTP ignored")));
    QCOMPARE(ncbiTaxonomyUrl(replacement), publicUrl);
}

void TestNcbiTaxonomyUrl::environmentVariableIsRead()
{
    QCOMPARE(ncbiTaxonomyUrl(), publicUrl);
    qputenv("VORLAN_TAXONOMY_FTP", "ftp://127.0.0.1:2121");
    const QUrl url = ncbiTaxonomyUrl();
    qunsetenv("VORLAN_TAXONOMY_FTP");
    QCOMPARE(url, QUrl("ftp://127.0.0.1:2121/pub/taxonomy/taxdmp.zip"));
}

WZ_TEST_CORE_MAIN(TestNcbiTaxonomyUrl)
#include "tst_NcbiTaxonomyUrl.moc"
