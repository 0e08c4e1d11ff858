/*
 * Checks that an index from text ids to items finds what was added, keeps the first item of a
 * repeated id and tells similar ids apart. The tests add through a holder that makes an item when
 * the index asks for one, then compare the pointers the index returns with the addresses of the
 * held items.
 */
#include "ontology/IdIndex.h"

#include "tests/support/TestMain.h"

#include <QtTest>

#include <deque>

using Qel::Ontology::IdIndex;

namespace {

struct Item {
    QString id;
};

// Items and their index, filled the way the builder fills it.
class Filled {
public:
    explicit Filled(int reserved = 0)
    {
        if (reserved > 0)
            index.reserve(reserved);
    }

    Item* add(const QString& id)
    {
        return index.findOrAdd(id, [this, &id] { return &items.emplace_back(Item { id }); });
    }

    // Adding at the end of a deque leaves earlier items in place; a vector could move them and
    // leave the index with dangling pointers.
    std::deque<Item> items;
    IdIndex<Item> index;
};

QString numbered(int i)
{
    return QString::number(i);
}

} // namespace

class TestIdIndex : public QObject {
    Q_OBJECT

private slots:
    void findsEveryItemAcrossGrowth_data();
    void findsEveryItemAcrossGrowth();
    void addingAnIdTwiceKeepsTheFirstItem();
    void idsThatLookAlikeStayApart();
};

void TestIdIndex::findsEveryItemAcrossGrowth_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("reserved");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("one") << 1 << 0;
    QTest::newRow("grown from nothing") << 100000 << 0;
    QTest::newRow("reserved exactly") << 100000 << 100000;
    QTest::newRow("reserved too little") << 100000 << 1000;
    QTest::newRow("reserved far more") << 1000 << 1000000;
}

void TestIdIndex::findsEveryItemAcrossGrowth()
{
    QFETCH(int, items);
    QFETCH(int, reserved);

    Filled filled(reserved);
    for (int i = 0; i < items; ++i)
        filled.add(numbered(i));
    QCOMPARE(filled.index.size(), items);
    QCOMPARE(int(filled.items.size()), items);
    for (int i = 0; i < items; ++i) {
        Item* item = filled.index.find(numbered(i));
        QVERIFY(item);
        QCOMPARE(item->id, numbered(i));
        QCOMPARE(item, &filled.items.at(size_t(i)));
    }
    // Ids run from 0 to items - 1, so the count itself is the first id not added.
    QVERIFY(!filled.index.find(numbered(items)));
    QVERIFY(!filled.index.find(QStringLiteral("-1")));
    // Reserving less than is held keeps every item where it is.
    filled.index.reserve(1);
    if (items > 0)
        QCOMPARE(filled.index.find(numbered(items - 1)), &filled.items.back());
}

void TestIdIndex::addingAnIdTwiceKeepsTheFirstItem()
{
    Filled filled;
    Item* first = filled.add(QStringLiteral("9606"));
    bool made = false;
    // This maker would run only for an unknown id, so the flag staying false shows that nothing
    // was made.
    Item* again = filled.index.findOrAdd(QStringLiteral("9606"), [&made] {
        made = true;
        return nullptr;
    });
    QCOMPARE(again, first);
    QVERIFY(!made);
    QCOMPARE(filled.index.size(), 1);
}

void TestIdIndex::idsThatLookAlikeStayApart()
{
    // The last id is a single NUL character of length 1, which must not be taken for the null
    // string at the front.
    const QStringList ids { QString(), QStringLiteral("1"), QStringLiteral("01"),
        QStringLiteral("10"), QStringLiteral("1 "), QStringLiteral("root"),
        QStringLiteral("root\tBacteria"), QStringLiteral("root\tbacteria"),
        QStringLiteral("root;Bacteria"), QString::fromUtf8("Bact\xc3\xa9ria"), QString(QChar(0)) };
    Filled filled;
    for (const QString& id : ids)
        filled.add(id);
    QCOMPARE(filled.index.size(), ids.size());
    for (const QString& id : ids)
        QCOMPARE(filled.index.find(id)->id, id);
    // QString compares null and empty as equal, so the loop above can't show that the null id
    // stayed null.
    QCOMPARE(filled.index.find(QString())->id.isNull(), true);
}

WZ_TEST_CORE_MAIN(TestIdIndex)
#include "tst_IdIndex.moc"
