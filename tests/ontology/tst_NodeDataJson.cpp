/*
 * Checks that maps of text written as JSON read back unchanged, and how the reader treats the byte
 * order mark U+FEFF. The tests append a map to an empty byte array, then read the text with the
 * general parser and, in the first test, also with the stored-form parser, whose result says
 * whether it accepted the text. The last test parses handwritten text instead, as the mark there
 * stands outside the strings.
 */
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
    void stringOpeningWithMarkReadsAlike_data();
    void stringOpeningWithMarkReadsAlike();
    void markOutsideStrings_data();
    void markOutsideStrings();
};

void TestNodeDataJson::writtenFormReadsBack_data()
{
    QTest::addColumn<DataMap>("data");
    QTest::addColumn<bool>("stored");
    // Builds a map in which only the scientific name varies, so a failing row points to the
    // handling of that text.
    const auto name = [](const QString& text) {
        return DataMap { { QStringLiteral("accumCount"), QStringLiteral("15") },
            { QStringLiteral("count"), QStringLiteral("3") },
            { QStringLiteral("scientific name"), text } };
    };
    QTest::newRow("empty") << DataMap() << true;
    QTest::newRow("plain") << name(QStringLiteral("Escherichia coli")) << true;
    // JSON doesn't allow a bare quote, backslash or control character inside a string, so each of
    // these must be escaped on writing and restored on reading.
    QTest::newRow("escapes") << name(QStringLiteral("a \"b\" c\\d\n\t") + QChar(1)) << true;
    QTest::newRow("other keys") << DataMap { { QStringLiteral("zeta"), QStringLiteral("1") },
        { QStringLiteral("Alpha"), QStringLiteral("2") } }
                                << true;
    // Mixes characters of two, three and four UTF-8 bytes; the last also takes a surrogate pair in
    // a QString. The stored-form parser must refuse this text, while the general one still reads
    // it.
    QTest::newRow("non-ASCII") << name(QStringLiteral("Ångström 大肠杆菌 \U0001F9A0")) << false;
}

void TestNodeDataJson::writtenFormReadsBack()
{
    QFETCH(DataMap, data);
    QFETCH(bool, stored);
    QByteArray json;
    NodeDataJson::append(data, json);

    DataMap fast;
    // The view borrows the bytes of json, which must stay alive and unchanged during the call.
    QCOMPARE(
        NodeDataJson::parseStored(std::string_view(json.constData(), json.size()), fast), stored);
    // After a refusal the contents of the output map are not checked, so nothing here relies on
    // them.
    if (stored)
        QCOMPARE(fast, data);
    QCOMPARE(NodeDataJson::parse(QString::fromUtf8(json)), data);
}

void TestNodeDataJson::stringOpeningWithMarkReadsAlike_data()
{
    QTest::addColumn<DataMap>("data");
    const QChar mark(0xfeff);
    const QString name = QStringLiteral("scientific name");
    QTest::newRow("value") << DataMap { { name, mark + QStringLiteral("Escherichia coli") } };
    QTest::newRow("value of the mark alone") << DataMap { { name, QString(mark) } };
    QTest::newRow("key") << DataMap { { mark + QStringLiteral("colour"), QStringLiteral("red") } };
    // The quote inside the value is written as a backslash and a quote, so the mark follows a
    // quote character that neither opens nor closes a string.
    QTest::newRow("after an escaped quote")
        << DataMap { { name, QStringLiteral("\"") + mark + QStringLiteral("x\"") } };
    QTest::newRow("inside") << DataMap { { name,
        QStringLiteral("a") + mark + QStringLiteral("b") } };
}

// The written text takes the fast path; with a space before it, the toolkit's parser.
void TestNodeDataJson::stringOpeningWithMarkReadsAlike()
{
    QFETCH(DataMap, data);
    QByteArray json;
    NodeDataJson::append(data, json);
    const QString stored = QString::fromUtf8(json);
    QCOMPARE(NodeDataJson::parse(stored), data);
    // JSON allows white space before the object, so the added space must not change the resulting
    // map.
    QCOMPARE(NodeDataJson::parse(QLatin1Char(' ') + stored), data);
}

void TestNodeDataJson::markOutsideStrings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DataMap>("data");
    const QChar mark(0xfeff);
    QTest::newRow("before the object") << mark + QStringLiteral("{\"k\":\"x\"}")
                                       << DataMap { { QStringLiteral("k"), QStringLiteral("x") } };
    // The mark is not JSON white space, so the text is malformed and the expected result is an
    // empty map, without the pair k and x.
    QTest::newRow("between tokens")
        << QStringLiteral("{\"k\"") + mark + QStringLiteral(":\"x\"}") << DataMap();
}

// Where a document may begin, the mark is dropped; elsewhere outside a string it spoils the text.
void TestNodeDataJson::markOutsideStrings()
{
    QFETCH(QString, text);
    QFETCH(DataMap, data);
    QCOMPARE(NodeDataJson::parse(text), data);
}

WZ_TEST_CORE_MAIN(TestNodeDataJson)
#include "tst_NodeDataJson.moc"
