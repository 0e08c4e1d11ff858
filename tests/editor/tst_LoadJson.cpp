/*
 * Checks how loadJson() turns a flat array of JSON records into a tree of items, and how
 * readRecordId() accepts or rejects ids. The loader works through an Adapter, which makes items
 * numbered from 1 and notes each attachment in a Load that outlives it. Ids in the records serve
 * just to find parents, so the expected texts speak of the numbers given to the made items. One
 * group of tests compares the resulting tree, another the order of the attachments, and a long
 * chain checks the depth limit.
 */
#include "editor/LoadJson.h"

#include "tests/edit/PlainItem.h"
#include "tests/support/TestMain.h"

#include <QJsonDocument>
#include <QStringList>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

using wz::edit::PropertyItem;
using wz::test::PlainItem;

namespace {

// What the loader did: the items it made, in order, the parents it attached and the items
// it attached, in order.
struct Load {
    // Since numbering starts at 1 without gaps, this is also the count of items made so far.
    PropertyItem::Id lastId = 0;
    // Maps a made item to its parent. An item that was never attached has no entry, which is how
    // the tests recognise the top level.
    std::map<PropertyItem::Id, PropertyItem::Id> parents;
    std::vector<PropertyItem::Id> attached;

    // "parent-of-1 parent-of-2 ...", 0 for a top-level item.
    QString tree() const
    {
        // Walks all made ids, not just the map, so unattached items show up as 0. With three items
        // and the single entry 3 -> 1 the text is "0 0 1".
        QStringList parts;
        for (PropertyItem::Id id = 1; id <= lastId; ++id) {
            const auto found = parents.find(id);
            parts.append(QString::number(found == parents.end() ? 0 : found->second));
        }
        return parts.join(QLatin1Char(' '));
    }
};

// Kinds 1 and 2 exist; any other type makes nothing.
class Adapter {
public:
    // The adapter holds just a reference, so it can be a temporary in the call to loadJson() while
    // the results stay in the test's own Load.
    explicit Adapter(Load& load)
        : load_(load)
    {
    }

    std::shared_ptr<PropertyItem> createItem(int type)
    {
        // The number is taken only after this check, so a skipped record leaves no gap in the
        // numbering.
        if (type != 1 && type != 2)
            return {};
        return std::make_shared<PlainItem>(++load_.lastId, type);
    }

    void setParent(PropertyItem::Id id, PropertyItem::Id parentId)
    {
        // A second attachment of the same item would overwrite its parent here but add another
        // entry to the attached list, so the list also reveals repeats.
        load_.parents[id] = parentId;
        load_.attached.push_back(id);
    }

private:
    Load& load_;
};

QJsonArray parse(const QByteArray& text)
{
    // Text that is not a JSON array gives an empty array without any error, so a typing mistake in
    // a row shows up as an empty tree.
    return QJsonDocument::fromJson(text).array();
}

// A chain of `length` records, each the child of the one before.
QJsonArray chain(int length)
{
    QJsonArray records;
    // The first record gets parent-id 0, which names no record, so it becomes the top of the
    // chain. A length of 3 gives the parents 0, 1 and 2.
    for (int id = 1; id <= length; ++id) {
        records.append(QJsonObject { { QStringLiteral("id"), id },
            { QStringLiteral("parent-id"), id - 1 }, { QStringLiteral("type"), 1 } });
    }
    return records;
}

} // namespace

class TestLoadJson : public QObject {
    Q_OBJECT

private slots:
    void tree_data();
    void tree();
    void sameArrayTwice();
    void deepChainCut();
    void attachOrder_data();
    void attachOrder();
    void readRecordId_data();
    void readRecordId();
};

void TestLoadJson::tree_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QByteArray("[]") << QString();
    // Record 5 becomes item 1 and record 9 item 2, so the expected text says that item 1 hangs
    // below item 2. Parents may therefore follow their children in the array.
    QTest::newRow("child before its parent")
        << QByteArray(R"([{"id": 5, "parent-id": 9, "type": 1}, {"id": 9, "type": 2}])")
        << QStringLiteral("2 0");
    // Just records 5, 6 and 7 make items, numbered 1 to 3. Record 6 names the skipped record 1 and
    // stays on top, while record 7 hangs below item 1. The last type is 2^32 + 1: cut to 32 bits
    // it would be 1 and wrongly make a fourth item.
    QTest::newRow("unknown types skipped")
        << QByteArray(R"([{"id": 1, "type": 0}, {"id": 2, "type": 3}, {"id": 3, "type": 9},
                         {"id": 4, "type": 1.5}, {"id": 5, "type": 1},
                         {"id": 6, "parent-id": 1, "type": 2}, {"id": 7, "parent-id": 5,
                         "type": 2}, "no record", {"type": 4294967297}])")
        << QStringLiteral("0 0 1");
    QTest::newRow("missing parent stays top-level")
        << QByteArray(R"([{"id": 1, "parent-id": 42, "type": 1}, {"id": 2, "type": 1}])")
        << QStringLiteral("0 0");
    QTest::newRow("self parent refused")
        << QByteArray(R"([{"id": 1, "parent-id": 1, "type": 1}])") << QStringLiteral("0");
    // Item 1 goes below item 2 first. Attaching item 2 below item 1 would then close the loop, so
    // item 2 stays on top and neither item is lost.
    QTest::newRow("loop of two: the closing attach refused")
        << QByteArray(R"([{"id": 1, "parent-id": 2, "type": 1},
                         {"id": 2, "parent-id": 1, "type": 1}])")
        << QStringLiteral("2 0");
    // Items 1 and 2 get their parents, the link of item 3 would close the loop and is dropped, and
    // item 4 still hangs below item 2 as usual.
    QTest::newRow("loop of three with a child")
        << QByteArray(R"([{"id": 1, "parent-id": 3, "type": 1},
                         {"id": 2, "parent-id": 1, "type": 1},
                         {"id": 3, "parent-id": 2, "type": 1},
                         {"id": 4, "parent-id": 2, "type": 2}])")
        << QStringLiteral("3 1 0 2");
    // Both records with id 1 make items, numbers 1 and 2. The child, item 3, goes below item 2
    // because the later record takes over the id.
    QTest::newRow("duplicate ids: the later one is named")
        << QByteArray(R"([{"id": 1, "type": 1}, {"id": 1, "type": 1},
                         {"id": 2, "parent-id": 1, "type": 2}])")
        << QStringLiteral("0 0 2");
    // Such a record loads with its own parent, but nothing can hang below it.
    QTest::newRow("unusable ids not named")
        << QByteArray(R"([{"parent-id": 5, "type": 1}, {"id": 0, "type": 1},
                         {"id": -3, "type": 1}, {"id": 2.5, "type": 1}, {"id": "7", "type": 1},
                         {"id": 5, "type": 1}, {"parent-id": 0, "type": 2},
                         {"parent-id": -3, "type": 2}, {"parent-id": 2.5, "type": 2},
                         {"parent-id": "7", "type": 2}])")
        << QStringLiteral("6 0 0 0 0 0 0 0 0 0");
    // Cut to 32 bits, the first id would become 1 and collide with the second record, which would
    // then name itself as its parent.
    QTest::newRow("64-bit ids") << QByteArray(R"([{"id": 4294967297, "type": 1},
                         {"id": 1, "parent-id": 4294967297, "type": 1}])")
                                << QStringLiteral("0 1");
    // A 32-bit read would take this id for 1.
    QTest::newRow("64-bit id not wrapped") << QByteArray(R"([{"id": 1, "type": 1},
                         {"id": 2, "parent-id": 4294967297, "type": 1}])")
                                           << QStringLiteral("0 0");
}

void TestLoadJson::tree()
{
    QFETCH(QByteArray, records);
    QFETCH(QString, expected);
    Load load;
    wz::edit::loadJson(Adapter(load), parse(records));
    QCOMPARE(load.tree(), expected);
}

void TestLoadJson::sameArrayTwice()
{
    const QJsonArray records = parse(R"([{"id": 7, "parent-id": 3, "type": 1},
                                        {"id": 3, "type": 2}])");
    Load load;
    wz::edit::loadJson(Adapter(load), records);
    // The second load makes items 3 and 4 and links them with each other. Record ids hold within
    // one call, so nothing attaches to items 1 and 2 of the first load.
    wz::edit::loadJson(Adapter(load), records);
    QCOMPARE(load.tree(), QStringLiteral("2 0 4 0"));
}

// Every 1,000 levels the chain starts again at the top level; the load ends in linear time.
void TestLoadJson::deepChainCut()
{
    constexpr int length = 100000;
    Load load;
    wz::edit::loadJson(Adapter(load), chain(length));
    QCOMPARE(load.lastId, PropertyItem::Id(length));
    for (PropertyItem::Id id = 1; id <= length; ++id) {
        // Item 1 has depth 0, so with a limit of 1,000 the items 1, 1001, 2001 and so on start a
        // new chain at the top level.
        const bool topLevel = (id - 1) % wz::edit::maxLoadedDepth == 0;
        QCOMPARE(load.parents.count(id) == 0, topLevel);
        if (!topLevel)
            QCOMPARE(load.parents.at(id), id - 1);
    }
    // Each of the 100,000 / 1,000 = 100 top-level items saves one attachment, which leaves 99,900.
    // The size also shows that no item was attached twice.
    QCOMPARE(int(load.attached.size()), length - length / wz::edit::maxLoadedDepth);
}

void TestLoadJson::attachOrder_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QString>("expected");
    // Items 5, 2 and 1 are children of item 4 and come in reverse record order. Item 3, one level
    // deeper below item 1, follows in the next round.
    QTest::newRow("siblings: the later record first")
        << QByteArray(R"([{"id": 10, "parent-id": 40, "type": 1},
            {"id": 20, "parent-id": 40, "type": 1}, {"id": 30, "parent-id": 10, "type": 1},
            {"id": 40, "type": 1}, {"id": 50, "parent-id": 40, "type": 1}])")
        << QStringLiteral("5 2 1 3");
    // Depths 1 3 5 7, then 2 6, then 4: no attach joins pieces higher than its round allows.
    QTest::newRow("chain in rounds")
        << QJsonDocument(chain(8)).toJson() << QStringLiteral("2 4 6 8 3 7 5");
}

// For the chain of eight, the first round makes the pairs 1-2, 3-4, 5-6 and 7-8. Attaching 3 and 7
// then makes two pieces of four, and attaching 5 joins these.
void TestLoadJson::attachOrder()
{
    QFETCH(QByteArray, records);
    QFETCH(QString, expected);
    Load load;
    wz::edit::loadJson(Adapter(load), parse(records));
    QStringList attached;
    for (PropertyItem::Id id : load.attached)
        attached.append(QString::number(id));
    QCOMPARE(attached.join(QLatin1Char(' ')), expected);
}

void TestLoadJson::readRecordId_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<PropertyItem::Id>("expected");
    QTest::newRow("one") << QJsonValue(1) << PropertyItem::Id(1);
    QTest::newRow("past 32 bits") << QJsonValue(4294967297.0) << PropertyItem::Id(4294967297LL);
    // This is 2^53, up to which a double holds every whole number exactly. Beyond it, neighbouring
    // ids could no longer be told apart.
    QTest::newRow("largest exact")
        << QJsonValue(9007199254740992.0) << PropertyItem::Id(9007199254740992LL);
    // Converting a double this large to a 64-bit integer is undefined in C++, so the range has to
    // be checked before the conversion.
    QTest::newRow("past exact") << QJsonValue(1e300) << PropertyItem::Id(0);
    // Zero doubles as the answer for an unusable id, so a record can't use it as a name of its
    // own.
    QTest::newRow("zero") << QJsonValue(0) << PropertyItem::Id(0);
    QTest::newRow("negative") << QJsonValue(-2) << PropertyItem::Id(0);
    QTest::newRow("fraction") << QJsonValue(1.5) << PropertyItem::Id(0);
    QTest::newRow("text") << QJsonValue(QStringLiteral("1")) << PropertyItem::Id(0);
    // An absent member of a JSON object reads as Undefined, so this row stands for a record
    // without the key.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << PropertyItem::Id(0);
}

void TestLoadJson::readRecordId()
{
    QFETCH(QJsonValue, value);
    QFETCH(PropertyItem::Id, expected);
    QCOMPARE(wz::edit::readRecordId(value), expected);
}

WZ_TEST_CORE_MAIN(TestLoadJson)
#include "tst_LoadJson.moc"
