// The editable items of every chart item kind, made as the registry makes them but without
// one: their property lists by parent, their item records and the values they refuse.

#include "editor/ArcBracketItem.h"
#include "editor/ArcTextItem.h"
#include "editor/LineItem.h"
#include "editor/PieChartTextItem.h"
#include "editor/RectTextItem.h"
#include "editor/SubSpaceItem.h"
#include "tests/support/WidgetTestMain.h"

#include <QGraphicsScene>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

using wz::edit::PropertyGraphicsBaseItem;
using wz::edit::PropertyItem;

namespace {

using Wrapper = std::shared_ptr<PropertyGraphicsBaseItem>;

// How to make a chart item of one kind and wrap it.
struct Kind {
    // Returns a new item that nobody owns yet; add() hands it to the scene, which deletes it.
    std::function<QGraphicsItem*()> build;
    // Makes a new editable for an existing chart item, with the id given; the item must be of the
    // kind that build makes.
    std::function<Wrapper(QGraphicsItem&, PropertyItem::Id)> wrap;
};

template <class T> Kind kindOf()
{
    using Graphics = typename T::Graphics;
    return { [] { return new Graphics; },
        [](QGraphicsItem& item, PropertyItem::Id id) -> Wrapper {
            // The reference cast throws std::bad_cast for an item of another kind. The parent id
            // is 0 even for an item that has a parent, so a property list that differs by parent
            // has to come from the chart item itself.
            return std::make_shared<T>(dynamic_cast<Graphics&>(item), id, 0);
        } };
}

const std::map<int, Kind>& kinds()
{
    // Built at the first call and shared by all tests. Lookups use at(), so a type number without
    // an entry throws instead of giving an empty Kind.
    static const std::map<int, Kind> table {
        { wz::edit::ArcTextType, kindOf<wz::edit::ArcTextItem>() },
        { wz::edit::PieChartTextType, kindOf<wz::edit::PieChartTextItem>() },
        { wz::edit::ArcBracketType, kindOf<wz::edit::ArcBracketItem>() },
        { wz::edit::RectTextType, kindOf<wz::edit::RectTextItem>() },
        { wz::edit::LineType, kindOf<wz::edit::LineItem>() },
        { wz::edit::SubSpaceType, kindOf<wz::edit::SubSpaceItem>() },
    };
    return table;
}

QStringList pathsOf(const PropertyItem& item)
{
    QStringList paths;
    for (auto leaf = item.getBasicProperties(); !leaf.atEnd(); ++leaf) {
        // The iterator also stops at the end of each property set, where there is no leaf to read;
        // those stops are passed over.
        if (!leaf.atSetEnd())
            paths.append(leaf.current->info.path);
    }
    return paths;
}

QJsonObject dataOf(const PropertyItem& item)
{
    // A record without "data" gives an empty object here, not an error.
    return item.getJsonValue().toObject().value(QLatin1String("data")).toObject();
}

// QJsonObject keeps its keys sorted, so equal objects give equal bytes, and a failed QCOMPARE of
// the two texts shows the values that differ.
QByteArray text(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A record as a file would hold it, for a top-level item. Its id is always 1, whatever id the
// editable has that reads it.
QJsonObject record(int type, const QJsonObject& data)
{
    return { { QStringLiteral("id"), 1 }, { QStringLiteral("parent-id"), 0 },
        { QStringLiteral("type"), type }, { QStringLiteral("data"), data } };
}

} // namespace

class TestEditableItems : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leafPaths_data();
    void leafPaths();
    void absentPathChangesNothing_data();
    void absentPathChangesNothing();
    void recordRoundTrip_data();
    void recordRoundTrip();
    void ringRecordIntoTopLevelSlice();
    void orientationOutsideTable_data();
    void orientationOutsideTable();
    void orderShownOnlyInRing();
    void labelsDifferFromKeys_data();
    void labelsDifferFromKeys();

private:
    // A new chart item of the type in the scene, under the parent's when the parent type is
    // not 0; parents come before children, so ids follow in that order.
    QGraphicsItem* add(int type, int parentType = 0);
    // Each call makes a fresh editable with the id the item got in add(), so two calls for one
    // item share nothing but the chart item. Tests use this to see what really reached the item.
    Wrapper wrap(QGraphicsItem& item) { return wrap(item, ids_.at(&item)); }
    Wrapper wrap(QGraphicsItem& item, PropertyItem::Id id);
    int typeOf(QGraphicsItem& item) const { return types_.at(&item); }

    std::unique_ptr<QGraphicsScene> scene_;
    std::map<QGraphicsItem*, PropertyItem::Id> ids_;
    std::map<QGraphicsItem*, int> types_;
};

void TestEditableItems::init()
{
    scene_ = std::make_unique<QGraphicsScene>();
}

// The scene deletes its items, which leaves dangling keys in both maps. They are cleared so that a
// later item at the same address finds no old entry, and so that ids begin at 1 again.
void TestEditableItems::cleanup()
{
    scene_.reset();
    ids_.clear();
    types_.clear();
}

QGraphicsItem* TestEditableItems::add(int type, int parentType)
{
    // The parent is made by a call of its own, at the top level, and so gets the smaller id: for a
    // slice in a ring the outer slice is 1 and the inner one 2.
    QGraphicsItem* parent = parentType != 0 ? add(parentType) : nullptr;
    QGraphicsItem* item = kinds().at(type).build();
    scene_->addItem(item);
    // From C++17 on the right side is evaluated before ids_[item] inserts its entry, so the size
    // is still the old one and the first item gets 1.
    ids_[item] = PropertyItem::Id(ids_.size() + 1);
    types_[item] = type;
    // Attached through the editables, not with setParentItem, so that whatever the kind does on
    // attaching happens here too. Both editables are temporary; the link stays with the chart
    // items.
    if (parent)
        wrap(*item)->setParent(wrap(*parent).get());
    return item;
}

Wrapper TestEditableItems::wrap(QGraphicsItem& item, PropertyItem::Id id)
{
    return kinds().at(typeOf(item)).wrap(item, id);
}

// The lists are compared in order, so these rows fix the sequence of the properties as well as
// which ones exist under a parent.
void TestEditableItems::leafPaths_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("parentType");
    QTest::addColumn<QStringList>("paths");

    const QStringList slice { "order", "count", "radius", "border.color", "border.width",
        "border.style", "fill.color", "fill.style", "text.text", "text.font", "text.pen.color",
        "text.pen.width", "text.pen.style", "text.brush.color", "text.brush.style", "show" };
    // A slice in a ring has none of these three: its list is the one above alone.
    const QStringList placed { "position.x", "position.y", "rotation" };
    QTest::newRow("slice") << int(wz::edit::PieChartTextType) << 0 << placed + slice;
    QTest::newRow("slice in ring")
        << int(wz::edit::PieChartTextType) << int(wz::edit::PieChartTextType) << slice;

    const QStringList arcText { "position.x", "position.y", "text", "font", "radius", "rotation",
        "border.color", "border.width", "border.style", "fill.color", "fill.style", "orientation" };
    QTest::newRow("arc text") << int(wz::edit::ArcTextType) << 0 << arcText;
    QTest::newRow("arc text on slice")
        << int(wz::edit::ArcTextType) << int(wz::edit::PieChartTextType) << arcText;

    // The bracket's list shrinks with its parent: all parts at the top level and on a rect text,
    // no position on an arc text or another bracket, and neither position nor angles on a slice.
    const QStringList position { "position.x", "position.y" };
    const QStringList angles { "rotation", "angle" };
    const QStringList bracket { "radius", "tip-length", "line.color", "line.width", "line.style" };
    QTest::newRow("bracket") << int(wz::edit::ArcBracketType) << 0 << position + angles + bracket;
    QTest::newRow("bracket on rect text")
        << int(wz::edit::ArcBracketType) << int(wz::edit::RectTextType)
        << position + angles + bracket;
    QTest::newRow("bracket on arc text")
        << int(wz::edit::ArcBracketType) << int(wz::edit::ArcTextType) << angles + bracket;
    QTest::newRow("bracket on bracket")
        << int(wz::edit::ArcBracketType) << int(wz::edit::ArcBracketType) << angles + bracket;
    QTest::newRow("bracket on slice")
        << int(wz::edit::ArcBracketType) << int(wz::edit::PieChartTextType) << bracket;

    const QStringList rectText { "position.x", "position.y", "text", "font", "rotation",
        "border.color", "border.width", "border.style", "fill.color", "fill.style",
        "anchor.horizontal", "anchor.vertical" };
    QTest::newRow("rect text") << int(wz::edit::RectTextType) << 0 << rectText;
    QTest::newRow("rect text on line")
        << int(wz::edit::RectTextType) << int(wz::edit::LineType) << rectText;

    // A line has no position of its own on another line or on a slice; on a rect text it keeps it.
    const QStringList line { "end.x", "end.y", "line.color", "line.width", "line.style",
        "ignoretransformations" };
    QTest::newRow("line") << int(wz::edit::LineType) << 0 << position + line;
    QTest::newRow("line on line") << int(wz::edit::LineType) << int(wz::edit::LineType) << line;
    QTest::newRow("line on slice")
        << int(wz::edit::LineType) << int(wz::edit::PieChartTextType) << line;
    QTest::newRow("line on rect text")
        << int(wz::edit::LineType) << int(wz::edit::RectTextType) << position + line;

    const QStringList subSpace { "position.x", "position.y", "rotation", "ignoretransformations" };
    QTest::newRow("subspace") << int(wz::edit::SubSpaceType) << 0 << subSpace;
    QTest::newRow("subspace on slice")
        << int(wz::edit::SubSpaceType) << int(wz::edit::PieChartTextType) << subSpace;
}

// Also: the list of an editable item made before the attach stays the top-level one.
void TestEditableItems::leafPaths()
{
    QFETCH(int, type);
    QFETCH(int, parentType);
    QFETCH(QStringList, paths);

    QGraphicsItem* item = add(type);
    // Made while the item has no parent, and kept to the end to show that its list does not follow
    // the attach below.
    const Wrapper before = wrap(*item);
    const QStringList topLevel = pathsOf(*before);
    if (parentType != 0) {
        QGraphicsItem* parent = add(parentType);
        before->setParent(wrap(*parent).get());
        // Makes sure that the attach reached the chart item; otherwise the list read next would be
        // the top-level one for the wrong reason.
        QCOMPARE(item->parentItem(), parent);
    }
    // Only a newly made editable shows the list for the new parent, so after an attach an editable
    // has to be made again to see it.
    QCOMPARE(pathsOf(*wrap(*item)), paths);
    QCOMPARE(pathsOf(*before), topLevel);
}

// Each path looks plausible but names no leaf: a property the parent takes away, "show" put below
// "text" where it does not belong, or a group instead of a single value.
void TestEditableItems::absentPathChangesNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("parentType");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("slice in ring, position")
        << int(wz::edit::PieChartTextType) << int(wz::edit::PieChartTextType)
        << QStringLiteral("position.x") << QVariant(50.0);
    QTest::newRow("slice, show under text")
        << int(wz::edit::PieChartTextType) << 0 << QStringLiteral("text.show") << QVariant(false);
    QTest::newRow("line on line, position") << int(wz::edit::LineType) << int(wz::edit::LineType)
                                            << QStringLiteral("position.x") << QVariant(50.0);
    QTest::newRow("bracket on slice, angle")
        << int(wz::edit::ArcBracketType) << int(wz::edit::PieChartTextType)
        << QStringLiteral("angle") << QVariant(10.0);
    QTest::newRow("bracket, group")
        << int(wz::edit::ArcBracketType) << 0 << QStringLiteral("angles") << QVariant(10.0);
}

// Neither through the lookup by path nor from a record.
void TestEditableItems::absentPathChangesNothing()
{
    QFETCH(int, type);
    QFETCH(int, parentType);
    QFETCH(QString, path);
    QFETCH(QVariant, value);

    QGraphicsItem* item = add(type, parentType);
    const Wrapper editable = wrap(*item);
    // A new slice's thickness 0 reads back as the least one, 1: the record is read once first.
    editable->setJsonValue(editable->getJsonValue());
    const QJsonObject data = dataOf(*editable);
    // Compared separately because the record of an item without a position property could not show
    // that the item had moved.
    const QPointF position = item->scenePos();

    editable->setPropertyValue(path, value);
    QCOMPARE(text(dataOf(*editable)), text(data));

    QJsonObject withPath = data;
    // The record is otherwise the item's own data, so the extra key is the one thing that could
    // change something.
    withPath.insert(path, QJsonValue::fromVariant(value));
    editable->setJsonValue(record(type, withPath));
    QCOMPARE(text(dataOf(*editable)), text(data));
    QCOMPARE(item->scenePos(), position);
}

// The values come back byte for byte: the fractions used, such as 12.5 and -7.25, are exact in
// binary, so reading and writing them again cannot change a digit.
void TestEditableItems::recordRoundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("slice") << int(wz::edit::PieChartTextType) << QByteArray(R"({
        "position.x": 12.5, "position.y": -7.25, "rotation": 30, "order": 3, "count": 42,
        "radius": 25, "border.color": "#ff102030", "border.width": 2, "border.style": 2,
        "fill.color": "#80405060", "fill.style": 7, "text.text": "Bacteria",
        "text.font": "Serif,14,-1,5,75,1,0,0,0,0", "text.pen.color": "#ff010203",
        "text.pen.width": 3, "text.pen.style": 3, "text.brush.color": "#ff0a0b0c",
        "text.brush.style": 2, "show": false})");
    QTest::newRow("arc text") << int(wz::edit::ArcTextType) << QByteArray(R"({
        "position.x": -3, "position.y": 4.5, "text": "Archaea", "font": "Serif,9,-1,5,50,0,0,0,0,0",
        "radius": 80, "rotation": 45, "border.color": "#ff112233", "border.width": 1,
        "border.style": 4, "fill.color": "#ff445566", "fill.style": 3, "orientation": 1})");
    QTest::newRow("bracket") << int(wz::edit::ArcBracketType) << QByteArray(R"({
        "position.x": 1.5, "position.y": 2.5, "rotation": 15, "angle": 60, "radius": 120,
        "tip-length": 6.5, "line.color": "#ff778899", "line.width": 4, "line.style": 5})");
    QTest::newRow("rect text") << int(wz::edit::RectTextType) << QByteArray(R"({
        "position.x": 10, "position.y": 20, "text": "Viruses", "font": "Serif,12,-1,5,50,1,0,0,0,0",
        "rotation": -30, "border.color": "#ff0000ff", "border.width": 2, "border.style": 1,
        "fill.color": "#ffff0000", "fill.style": 9, "anchor.horizontal": 2,
        "anchor.vertical": 0})");
    QTest::newRow("line") << int(wz::edit::LineType) << QByteArray(R"({
        "position.x": 5, "position.y": 6, "end.x": 70, "end.y": -35, "line.color": "#ff00ff00",
        "line.width": 3, "line.style": 2, "ignoretransformations": true})");
    QTest::newRow("subspace") << int(wz::edit::SubSpaceType) << QByteArray(R"({
        "position.x": -40, "position.y": 40, "rotation": 90, "ignoretransformations": true})");
}

void TestEditableItems::recordRoundTrip()
{
    QFETCH(int, type);
    QFETCH(QByteArray, data);

    const QJsonObject fixture = QJsonDocument::fromJson(data).object();
    // Broken JSON in a row parses to an empty object; this stops the test before it compares
    // nothing useful.
    QVERIFY(!fixture.isEmpty());
    QGraphicsItem* item = add(type);
    const Wrapper editable = wrap(*item, 7);
    QCOMPARE(editable->getItem(), item);
    // The row has to name every property of a top-level item and no other. A property added to a
    // kind therefore fails here until its row gets a value.
    QCOMPARE(QStringList(fixture.keys()), QStringList(dataOf(*editable).keys()));

    editable->setJsonValue(record(type, fixture));
    // Read through a second editable, so the values must have gone into the chart item and not
    // just stayed in the first one.
    const QJsonObject saved = wrap(*item, 7)->getJsonValue().toObject();
    QCOMPARE(text(saved.value(QLatin1String("data")).toObject()), text(fixture));
    QCOMPARE(saved.value(QLatin1String("type")).toInt(), type);
    // The record just read said id 1. The saved id is the one the editable was made with.
    QCOMPARE(saved.value(QLatin1String("id")).toInt(), 7);
}

// Loading reads a record before it attaches parents: what the ring supplied takes the defaults.
void TestEditableItems::ringRecordIntoTopLevelSlice()
{
    QGraphicsItem* inRing = add(wz::edit::PieChartTextType, wz::edit::PieChartTextType);
    QGraphicsItem* topLevel = add(wz::edit::PieChartTextType);
    const Wrapper editable = wrap(*topLevel);
    // Moved and turned away from the defaults first, so that it shows whether the record resets
    // the two values or leaves them.
    editable->setPropertyValue(QStringLiteral("position.x"), 30.0);
    editable->setPropertyValue(QStringLiteral("rotation"), 20.0);

    // The ring slice's record has no position and no rotation. A missing key does not mean "keep":
    // the top-level slice goes back to the origin and to rotation 0.
    editable->setJsonValue(wrap(*inRing)->getJsonValue());
    QCOMPARE(topLevel->pos(), QPointF());
    QCOMPARE(editable->getPropertyValue(QStringLiteral("rotation")).toDouble(), 0.0);
}

// Only 0 and 1 are taken as they are; a number on either side of them, here 2 and -1, ends as 0.
void TestEditableItems::orientationOutsideTable_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("inside") << 0 << 0;
    QTest::newRow("outside") << 1 << 1;
    QTest::newRow("two") << 2 << 0;
    QTest::newRow("minus one") << -1 << 0;
}

void TestEditableItems::orientationOutsideTable()
{
    QFETCH(int, value);
    QFETCH(int, expected);

    auto* item = dynamic_cast<wz::graphics::ArcTextItem*>(add(wz::edit::ArcTextType));
    // Starting from the other value tells a fallback to 0 from a refused number that leaves the
    // item as it was.
    item->setOrientation(wz::graphics::ArcTextItem::OUTSIDE);
    const Wrapper editable = wrap(*item);
    QJsonObject data = dataOf(*editable);
    data.insert(QStringLiteral("orientation"), value);

    editable->setJsonValue(record(wz::edit::ArcTextType, data));
    QCOMPARE(int(item->getOrientation()), expected);
    // Asked both of the chart item and of the editable, since the two must agree on the value
    // after the fallback.
    QCOMPARE(editable->getPropertyValue(QStringLiteral("orientation")).toInt(), expected);
}

// The top-level slice keeps "order" in its list and its record but offers no widget for it; the
// slice inside the ring offers one. The saved record thus has the same key in both places.
void TestEditableItems::orderShownOnlyInRing()
{
    QGraphicsItem* inRing = add(wz::edit::PieChartTextType, wz::edit::PieChartTextType);
    const auto order = [this](QGraphicsItem* item) {
        return wrap(*item)->findBasicProperty(QStringLiteral("order"));
    };
    QVERIFY(!order(inRing->parentItem())->isWidgetAccessible());
    QVERIFY(order(inRing)->isWidgetAccessible());
    QVERIFY(order(inRing->parentItem())->isSaveable());
}

// For these properties the key used in files and lookups is not the text shown: "tip-length" is
// found by its path but labelled "tip length".
void TestEditableItems::labelsDifferFromKeys_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("label");

    QTest::newRow("tip length") << int(wz::edit::ArcBracketType) << QStringLiteral("tip-length")
                                << QStringLiteral("tip length");
    QTest::newRow("line") << int(wz::edit::LineType) << QStringLiteral("ignoretransformations")
                          << QStringLiteral("ignore transformations");
    QTest::newRow("subspace") << int(wz::edit::SubSpaceType)
                              << QStringLiteral("ignoretransformations")
                              << QStringLiteral("ignore transformations");
}

void TestEditableItems::labelsDifferFromKeys()
{
    QFETCH(int, type);
    QFETCH(QString, path);
    QFETCH(QString, label);

    const auto leaf = wrap(*add(type))->findBasicProperty(path);
    // The leaf is read right after, so a path that finds nothing has to end the test here.
    QVERIFY(leaf);
    QCOMPARE(leaf->info.label, label);
    // The name follows the label and not the key, so neither of the two can stand in for the path
    // in a lookup.
    QCOMPARE(leaf->info.name, label);
}

WZ_TEST_MAIN(TestEditableItems)
#include "tst_EditableItems.moc"
