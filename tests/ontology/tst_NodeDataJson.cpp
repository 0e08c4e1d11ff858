#include "ontology/NodeDataJson.h"

#include "tests/support/TestMain.h"

#include <QtTest>

using Qel::Ontology::NodeDataJson;
using DataMap = NodeDataJson::DataMap;

// The written form is what the reading side expects: written ASCII data takes the fast
// path back, and every written text reads back as the map it came from.
class TestNodeDataJson : public QObject {
    Q_OBJECT

private slots:
    void writtenFormReadsBack_data();
    void writtenFormReadsBack();
};

void TestNodeDataJson::writtenFormReadsBack_data()
{
    QTest::addColumn<DataMap>("data");
    QTest::addColumn<bool>("stored");
    const auto name = [](const QString& text) {
        return DataMap { { QStringLiteral("accumCount"), QStringLiteral("15") },
            { QStringLiteral("count"), QStringLiteral("3") },
            { QStringLiteral("scientific name"), text } };
    };
    QTest::newRow("empty") << DataMap() << true;
    QTest::newRow("plain") << name(QStringLiteral("Escherichia coli")) << true;
    QTest::newRow("escapes") << name(QStringLiteral("a \"b\" c\\d\n\t") + QChar(1)) << true;
    QTest::newRow("other keys") << DataMap { { QStringLiteral("zeta"), QStringLiteral("1") },
        { QStringLiteral("Alpha"), QStringLiteral("2") } }
                                << true;
    QTest::newRow("non-ASCII") << name(QStringLiteral("Ångström 大肠杆菌 \U0001F9A0")) << false;
}

void TestNodeDataJson::writtenFormReadsBack()
{
    QFETCH(DataMap, data);
    QFETCH(bool, stored);
    QByteArray json;
    NodeDataJson::append(data, json);

    DataMap fast;
    QCOMPARE(
        NodeDataJson::parseStored(std::string_view(json.constData(), json.size()), fast), stored);
    if (stored)
        QCOMPARE(fast, data);
    QCOMPARE(NodeDataJson::parse(QString::fromUtf8(json)), data);
}

WZ_TEST_CORE_MAIN(TestNodeDataJson)
#include "tst_NodeDataJson.moc"
