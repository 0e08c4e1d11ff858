// Charts saved and opened through a real editing scene with the editor's six kinds: the saved
// stacking comes back on open and on import, the file settles after one open, and a hostile file
// ends in the expected tree or is refused with the scene as it was.

#include "editor/ItemTypeNumber.h"
#include "editor/JsonDataFile.h"
#include "editor/LoadJson.h"
#include "editor/Scene.h"
#include "tests/editor/EditorRegistry.h"
#include "tests/graphics/AnnotationTesting.h"
#include "tests/support/FileContent.h"
#include "tests/support/NonRegularFile.h"
#include "tests/support/WidgetTestMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QGraphicsItem>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <set>

using wz::JsonDataFile;
using wz::edit::PropertyItem;

namespace {

// The descriptor and version a load asks for. They match chartFile's defaults, so a file made
// without those two arguments passes the header check and a test row overrides just the one it is
// about.
JsonDataFile::Info chartInfo(const QString& fileName)
{
    return { fileName, QStringLiteral("vorlan-piechart"), 1 };
}

// The three parts are pasted in as raw text, not encoded: data has to be JSON already, and version
// stands without quotes, so "1" becomes the number 1.
QByteArray chartFile(const QByteArray& data, const QByteArray& descriptor = "vorlan-piechart",
    const QByteArray& version = "1")
{
    return R"({"descriptor": ")" + descriptor + R"(", "version": )" + version + R"(, "data": )"
        + data + "}";
}

// The records' links as "id:parent", sorted.
QString tree(const QJsonArray& records)
{
    // The set orders the links as strings, so "10:0" comes before "2:1", and equal links collapse
    // into one. An expected tree written by hand has to follow that order; while ids stay below 10
    // it is the numeric one. A missing id or parent reads as 0.
    std::set<QString> links;
    for (const QJsonValue& record : records) {
        links.insert(QStringLiteral("%1:%2")
                         .arg(qint64(record[QLatin1String("id")].toDouble()))
                         .arg(qint64(record[QLatin1String("parent-id")].toDouble())));
    }
    return QStringList(links.begin(), links.end()).join(QLatin1Char(' '));
}

// Lines, each at the end of the one before.
QJsonArray chain(int length)
{
    // Record 1 gets parent 0, which is the top level, and each later record names the one before
    // it, so length is also the depth of the deepest line.
    QJsonArray records;
    for (int id = 1; id <= length; ++id) {
        records.append(QJsonObject { { QStringLiteral("id"), id },
            { QStringLiteral("parent-id"), id - 1 }, { QStringLiteral("type"), 7 } });
    }
    return records;
}

// The chart a hostile file is loaded into, as "id:parent": a slice with a text on it.
const QString keptTree = QStringLiteral("1:0 2:1");

// The kept chart with the chain loaded: every 1,000 levels the chain starts again at the top
// level.
QString keptAndCutChain(int length)
{
    // Loaded items take the ids after the two kept ones, so link 1 becomes 3. With a limit of
    // 1,000, link 1000 is 1002 below 1001, and link 1001 is 1003 at the top level again. The
    // records carry no type because tree() reads just the two ids.
    QJsonArray records = QJsonDocument::fromJson(R"([{"id": 1, "parent-id": 0},
        {"id": 2, "parent-id": 1}])")
                             .array();
    for (int link = 1; link <= length; ++link) {
        const int id = 2 + link;
        const int parent = (link - 1) % wz::edit::maxLoadedDepth == 0 ? 0 : id - 1;
        records.append(
            QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("parent-id"), parent } });
    }
    return tree(records);
}

} // namespace

class TestChartFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void siblingsKeepStacking_data();
    void siblingsKeepStacking();
    void saveOpenSettles();
    void ordersAtIntLimitSettle();
    void attachedItemsDrawnAsSaved_data();
    void attachedItemsDrawnAsSaved();
    void hugeBracketAngle_data();
    void hugeBracketAngle();
    void hostileFile_data();
    void hostileFile();

private:
    wz::edit::GraphicsItemManager& registry() const { return scene_->getManager(); }
    // A new item with the values, attached to the parent unless it is 0.
    PropertyItem::Id add(
        int type, PropertyItem::Id parent, const std::map<QString, QVariant>& values = {});
    QString path(const QString& name) const { return dir_->filePath(name); }
    void save(const QString& name) const;
    // As the editor opens a file: the chart emptied, the file's items loaded.
    void open(const QString& name) const;
    // Loads the file's items into the chart, then lets the event loop polish them, as the
    // editor's loop does; until then every deleted item is looked up among them.
    void load(const QString& name) const;
    // The ids of the items that are not among the records, ascending: in the order loaded.
    std::vector<PropertyItem::Id> idsBeyond(const QJsonArray& records) const;
    // The scene bounds of the items, top-most first.
    std::vector<QRectF> itemBounds() const;
    // The type of each record of the file, in file order.
    QString savedTypes(const QString& name) const;
    // Whether a lies above b in the scene's stacking.
    bool above(PropertyItem::Id a, PropertyItem::Id b) const;
    QImage render() const;

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<wz::edit::Scene> scene_;
};

void TestChartFile::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    scene_ = std::make_unique<wz::edit::Scene>(new wz::test::EditorRegistry());
}

// The invariants are checked after every test, whatever it did, and before the scene goes, since
// the registry is reached through it.
void TestChartFile::cleanup()
{
    QVERIFY(registry().checkInvariants());
    scene_.reset();
    dir_.reset();
}

// The values are set while the item is still at the top level, in the map's key order and not in
// the order written at the call. Attaching comes last, as it does when a file is loaded.
PropertyItem::Id TestChartFile::add(
    int type, PropertyItem::Id parent, const std::map<QString, QVariant>& values)
{
    const auto item = registry().createItem(type);
    for (const auto& value : values)
        item->setPropertyValue(value.first, value.second);
    // Parent 0 means the top level and is no item's id, so it must not reach getItem.
    if (parent != 0)
        item->setParent(registry().getItem(parent).get());
    return item->getId();
}

void TestChartFile::save(const QString& name) const
{
    scene_->saveToFile(chartInfo(path(name)));
}

void TestChartFile::open(const QString& name) const
{
    // Without the reset the file's items would join those already there and take later ids;
    // saveOpenSettles relies on the ids beginning at 1 again.
    scene_->reset();
    load(name);
}

void TestChartFile::load(const QString& name) const
{
    // A refused file throws here, past the event loop call, and the exception goes on to the
    // caller; hostileFile tells the refusals apart by its type.
    scene_->loadFromFile(chartInfo(path(name)));
    QCoreApplication::processEvents();
}

// The list runs from the top down, so the smaller index lies higher. Both items have to be in the
// scene: indexOf gives -1 for one that is not, which would sort as the highest of all.
bool TestChartFile::above(PropertyItem::Id a, PropertyItem::Id b) const
{
    const QList<QGraphicsItem*> stacking = scene_->itemsTopMostFirst();
    return stacking.indexOf(registry().getGraphicsItem(a))
        < stacking.indexOf(registry().getGraphicsItem(b));
}

std::vector<QRectF> TestChartFile::itemBounds() const
{
    std::vector<QRectF> bounds;
    for (const QJsonValue& record : registry().toJson()) {
        const auto id = PropertyItem::Id(record[QLatin1String("id")].toDouble());
        bounds.push_back(registry().getGraphicsItem(id)->sceneBoundingRect());
    }
    return bounds;
}

QString TestChartFile::savedTypes(const QString& name) const
{
    const JsonDataFile file(chartInfo(path(name)));
    QStringList types;
    for (const QJsonValue& record : file.data())
        types.append(QString::number(record[QLatin1String("type")].toInt()));
    return types.join(QLatin1Char(' '));
}

QImage TestChartFile::render() const
{
    // A new QImage has undefined pixels, so it is filled before drawing. The image is as large as
    // the scene part drawn, 400 by 400, which maps one unit to one pixel, and what lies outside
    // -200 to 200 does not show in a comparison.
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The same part each time: a load fits the scene rectangle to the items.
    scene_->render(&painter, QRectF(), QRectF(-200, -200, 400, 400));
    return image;
}

std::vector<PropertyItem::Id> TestChartFile::idsBeyond(const QJsonArray& records) const
{
    std::set<PropertyItem::Id> kept;
    for (const QJsonValue& record : records)
        kept.insert(PropertyItem::Id(record[QLatin1String("id")].toDouble()));
    // Collected in a set because the registry's records need not come in id order, while callers
    // index the result by load order.
    std::set<PropertyItem::Id> beyond;
    for (const QJsonValue& record : registry().toJson()) {
        const auto id = PropertyItem::Id(record[QLatin1String("id")].toDouble());
        if (kept.count(id) == 0)
            beyond.insert(id);
    }
    return { beyond.begin(), beyond.end() };
}

// The number is how many imports to run; 0 takes the other path and opens the file into an emptied
// chart.
void TestChartFile::siblingsKeepStacking_data()
{
    QTest::addColumn<int>("imports");
    QTest::newRow("open") << 0;
    QTest::newRow("import next to a slice, undone, imported again") << 2;
}

// Siblings of equal z: the earlier record lies above, at the top level and below a parent,
// the two top-level texts overlapping. One undo of an import leaves the chart as it was.
void TestChartFile::siblingsKeepStacking()
{
    QFETCH(int, imports);
    QFile file(path(QStringLiteral("siblings.pie")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(chartFile(R"([{"id": 1, "type": 6, "data": {"text": "Top"}},
        {"id": 2, "type": 6, "data": {"text": "Below"}}, {"id": 3, "type": 2},
        {"id": 4, "parent-id": 3, "type": 1, "data": {"text": "Top"}},
        {"id": 5, "parent-id": 3, "type": 1, "data": {"text": "Below"}},
        {"id": 6, "parent-id": 3, "type": 2}, {"id": 7, "parent-id": 3, "type": 2},
        {"id": 8, "parent-id": 3, "type": 2}])"));
    file.close();
    const auto checkStacking = [this](const QJsonArray& kept) {
        // ids[i] belongs to record i + 1 of the file: ids[3] and ids[4] are the two texts on slice
        // 3, ids[5] to ids[7] its three child slices. Looking them up this way avoids fixed
        // numbers, which depend on what the chart held before.
        const std::vector<PropertyItem::Id> ids = idsBeyond(kept);
        QCOMPARE(ids.size(), std::size_t(8));
        const QRectF top = registry().getGraphicsItem(ids[0])->sceneBoundingRect();
        // Guards the fixture: if the texts no longer overlapped, their stacking would make no
        // visible difference.
        QVERIFY(top.intersects(registry().getGraphicsItem(ids[1])->sceneBoundingRect()));
        QVERIFY(above(ids[0], ids[1]));
        QVERIFY(above(ids[3], ids[4]));
        QVERIFY(above(ids[5], ids[6]));
        QVERIFY(above(ids[6], ids[7]));
    };

    if (imports == 0) {
        open(QStringLiteral("siblings.pie"));
        // After an open nothing was kept, so all items in the registry have to be the file's
        // eight.
        checkStacking({});
        return;
    }
    add(wz::edit::PieChartTextType, 0, { { "radius", 30.0 }, { "count", 2 } });
    // Taken after the slice is added: it tells the imported items from the old one and is what
    // each undo has to restore exactly.
    const QJsonArray kept = registry().toJson();
    for (int round = 0; round < imports; ++round) {
        scene_->importFromFile(chartInfo(path(QStringLiteral("siblings.pie"))));
        QCoreApplication::processEvents();
        checkStacking(kept);
        // A failed QCOMPARE or QVERIFY inside the lambda returns from the lambda alone, so the
        // loop has to stop itself.
        if (QTest::currentTestFailed())
            return;
        // Checked with the import in place and again after the undo, as either step can break the
        // registry's links.
        QVERIFY(registry().checkInvariants());
        // A single undo has to remove all eight items. The next round then imports the same file
        // again, which shows that the undone import left nothing behind that gets in its way.
        scene_->slotUndo();
        QCOMPARE(registry().toJson(), kept);
        QVERIFY(!scene_->hasChanged());
        QVERIFY(registry().checkInvariants());
    }
}

// Save, open, save, open, save: the second file has the ids 1, 2, ... in array order, the
// last two are byte-identical, and the chart is drawn as it was, overlapping texts included.
void TestChartFile::saveOpenSettles()
{
    // The chart uses all six kinds and nests them up to five deep: root, second, elbow, arm and
    // the text at its end.
    const PropertyItem::Id root = add(wz::edit::PieChartTextType, 0,
        { { "radius", 30.0 }, { "count", 2 }, { "text.text", "Root" } });
    const PropertyItem::Id first = add(wz::edit::PieChartTextType, root,
        { { "radius", 25.0 }, { "count", 6 }, { "fill.color", "#ff80c080" } });
    const PropertyItem::Id second = add(wz::edit::PieChartTextType, root,
        { { "radius", 25.0 }, { "count", 3 }, { "fill.color", "#ff8080c0" } });
    add(wz::edit::PieChartTextType, first, { { "radius", 20.0 }, { "count", 4 } });
    add(wz::edit::ArcTextType, first, { { "radius", 10.0 }, { "text", "Bacteria" } });
    add(wz::edit::ArcBracketType, second, { { "radius", 15.0 }, { "tip-length", 4.0 } });
    const PropertyItem::Id elbow
        = add(wz::edit::LineType, second, { { "end.x", 40.0 }, { "end.y", -30.0 } });
    const PropertyItem::Id arm
        = add(wz::edit::LineType, elbow, { { "end.x", 30.0 }, { "end.y", 0.0 } });
    add(wz::edit::RectTextType, arm, { { "text", "Viruses" } });
    add(wz::edit::SubSpaceType, 0, { { "position.x", 120.0 }, { "position.y", 120.0 } });
    // Same place, same text: only the upper one's colour shows.
    for (const char* color : { "#ffff0000", "#ff0000ff" }) {
        // Both colours are opaque. If a load turned the stacking round, the pixels would change
        // from one colour to the other and the image comparison after the first open would fail.
        add(wz::edit::RectTextType, 0,
            { { "text", "WWWW" }, { "font", "Sans,30,-1,5,75,0,0,0,0,0" }, { "position.x", -150.0 },
                { "position.y", 150.0 }, { "fill.color", color } });
    }
    const QImage drawn = render();

    save(QStringLiteral("1.pie"));
    open(QStringLiteral("1.pie"));
    QCOMPARE(render(), drawn);
    // The first file still has the ids and order in which the items were added. Only from the
    // second on is a file written from a loaded chart, so the second and third are the pair to
    // compare.
    save(QStringLiteral("2.pie"));
    open(QStringLiteral("2.pie"));
    save(QStringLiteral("3.pie"));

    const QJsonArray records = JsonDataFile(chartInfo(path(QStringLiteral("2.pie")))).data();
    // Four slices, an arc text, a bracket, two lines, the text on the arm, the subspace and the
    // two overlapping texts make 12.
    QCOMPARE(records.size(), 12);
    for (int i = 0; i < records.size(); ++i)
        QCOMPARE(records[i][QLatin1String("id")].toInt(), i + 1);
    QFile two(path(QStringLiteral("2.pie")));
    QFile three(path(QStringLiteral("3.pie")));
    QVERIFY(two.open(QIODevice::ReadOnly) && three.open(QIODevice::ReadOnly));
    // Comparing bytes also covers the order of records and the way numbers are written, which a
    // comparison of parsed values could miss.
    QCOMPARE(three.readAll(), two.readAll());
}

// Two slices with the largest int as order: the file settles after one open.
void TestChartFile::ordersAtIntLimitSettle()
{
    wz::test::writeFile(path(QStringLiteral("limit.pie")),
        chartFile(R"([{"id": 1, "type": 2, "data": {"radius": 30, "count": 1}},
            {"id": 2, "parent-id": 1, "type": 2, "data": {"order": 2147483647, "count": 1}},
            {"id": 3, "parent-id": 1, "type": 2, "data": {"order": 2147483647, "count": 1}}])"));
    open(QStringLiteral("limit.pie"));
    save(QStringLiteral("1.pie"));
    open(QStringLiteral("1.pie"));
    save(QStringLiteral("2.pie"));

    QCOMPARE(wz::test::readFile(path(QStringLiteral("2.pie"))),
        wz::test::readFile(path(QStringLiteral("1.pie"))));
    std::set<int> orders;
    for (const QJsonValue& record : registry().toJson()) {
        if (record[QLatin1String("parent-id")].toInt() != 0)
            orders.insert(record[QLatin1String("data")][QLatin1String("order")].toInt());
    }
    QCOMPARE(orders, (std::set<int> { 1, 999999999 }));
}

void TestChartFile::attachedItemsDrawnAsSaved_data()
{
    QTest::addColumn<QByteArray>("records");
    // The types of the saved records, top-most first.
    QTest::addColumn<QString>("stacking");
    const QByteArray slice = R"({"id": 1, "type": 2, "data": {"radius": 30, "count": 1}}, )";
    QTest::newRow("slice under a slice") << slice + R"({"id": 2, "parent-id": 1, "type": 2,
            "data": {"position.x": 150, "rotation": 40, "radius": 20, "count": 1}})"
                                         << "2 2";
    QTest::newRow("bracket under a slice") << slice + R"({"id": 2, "parent-id": 1, "type": 5,
            "data": {"position.y": 80, "rotation": 40, "radius": 10}})"
                                           << "5 2";
    QTest::newRow("line under a slice") << slice + R"({"id": 2, "parent-id": 1, "type": 7,
            "data": {"position.x": 150, "end.x": 30}})"
                                        << "7 2";
    QTest::newRow("slice under an arc text")
        << QByteArray(R"({"id": 1, "type": 1, "data": {"radius": 40, "text": "Arc"}},
            {"id": 2, "parent-id": 1, "type": 2,
            "data": {"position.x": 150, "rotation": 40, "radius": 20, "count": 1}})")
        << "1 2";
    QTest::newRow("bracket under a bracket")
        << QByteArray(R"({"id": 1, "type": 5, "data": {"radius": 40, "angle": 90}},
            {"id": 2, "parent-id": 1, "type": 5, "data": {"position.x": 150, "radius": 10}})")
        << "5 5";
}

// Opened, the items lie where the same file saved and opened again puts them.
void TestChartFile::attachedItemsDrawnAsSaved()
{
    QFETCH(QByteArray, records);
    QFETCH(QString, stacking);
    wz::test::writeFile(path(QStringLiteral("attached.pie")), chartFile("[" + records + "]"));
    open(QStringLiteral("attached.pie"));
    const std::vector<QRectF> opened = itemBounds();
    save(QStringLiteral("saved.pie"));
    open(QStringLiteral("saved.pie"));

    QCOMPARE(itemBounds(), opened);
    QCOMPARE(savedTypes(QStringLiteral("saved.pie")), stacking);
}

void TestChartFile::hugeBracketAngle_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<double>("angle");
    const QByteArray alone = R"([{"id": 1, "type": 5, "data": {"radius": 50, "angle": 1e17}}])";
    const QByteArray withSubSpace = R"([{"id": 1, "type": 5,
        "data": {"radius": 50, "angle": 1.7976931348623157e308}},
        {"id": 2, "parent-id": 1, "type": 8}])";
    QTest::newRow("1e17") << alone << 640.0;
    QTest::newRow("largest double, with a subspace on it") << withSubSpace << -592.0;
}

// The angle is folded as it is stored; the canvas holds the bracket and little more.
void TestChartFile::hugeBracketAngle()
{
    QFETCH(QByteArray, records);
    QFETCH(double, angle);
    wz::test::writeFile(path(QStringLiteral("angle.pie")), chartFile(records));
    open(QStringLiteral("angle.pie"));

    const QRectF canvas = scene_->sceneRect();
    QVERIFY(wz::test::isFinite(canvas));
    QVERIFY2(QRectF(-200, -200, 400, 400).contains(canvas),
        qPrintable(QStringLiteral("%1 x %2").arg(canvas.width()).arg(canvas.height())));
    const auto bracket = registry().getItem(idsBeyond({}).front());
    QCOMPARE(bracket->getType(), int(wz::edit::ArcBracketType));
    QCOMPARE(bracket->getPropertyValue(QStringLiteral("angle")).toDouble(), angle);
}

void TestChartFile::hostileFile_data()
{
    QTest::addColumn<QByteArray>("text");
    // Empty for a plain file; else "missing", "folder" or "fifo".
    QTest::addColumn<QString>("kind");
    // The exception expected, empty for none.
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("expected");

    const QString none;
    // Two of the eight entries remain: record 1 as 3 and record 5 as 4 below it. The type "1" is a
    // string and does not count as a number. Skipped entries use up no id, else the text would not
    // be 4.
    QTest::newRow("unknown types")
        << chartFile(R"([{"id": 1, "type": 2}, {"id": 2, "type": 3}, {"id": 3, "type": 4},
            {"id": 4, "parent-id": 1, "type": 99}, {"id": 5, "parent-id": 1, "type": 1},
            {"id": 6, "type": "1"}, "no record", 17])")
        << none << none << keptTree + QStringLiteral(" 3:0 4:3");
    QTest::newRow("missing parent")
        << chartFile(R"([{"id": 1, "parent-id": 5, "type": 2}, {"id": 2, "type": 8}])") << none
        << none << keptTree + QStringLiteral(" 3:0 4:0");
    QTest::newRow("self parent") << chartFile(R"([{"id": 1, "parent-id": 1, "type": 2}])") << none
                                 << none << keptTree + QStringLiteral(" 3:0");
    // Records 1 and 2 become 3 and 4. The first link, 3 below 4, holds; the second would close the
    // loop and is dropped, which leaves 4 at the top level.
    QTest::newRow("loop of two") << chartFile(R"([{"id": 1, "parent-id": 2, "type": 2},
            {"id": 2, "parent-id": 1, "type": 2}])")
                                 << none << none << keptTree + QStringLiteral(" 3:4 4:0");
    QTest::newRow("loop of three") << chartFile(R"([{"id": 1, "parent-id": 3, "type": 2},
            {"id": 2, "parent-id": 1, "type": 2}, {"id": 3, "parent-id": 2, "type": 2}])")
                                   << none << none << keptTree + QStringLiteral(" 3:5 4:3 5:0");
    // Both records with id 1 are loaded, as 3 and 4, and the text that names parent 1 goes to the
    // later one.
    QTest::newRow("duplicate ids") << chartFile(R"([{"id": 1, "type": 2}, {"id": 1, "type": 2},
            {"id": 2, "parent-id": 1, "type": 1}])")
                                   << none << none << keptTree + QStringLiteral(" 3:0 4:0 5:4");
    // A missing id does not keep a record out, and its own parent link still works: the first one
    // lands on record 2, now 4. Parent 0 stays the top level although a record here claims id 0.
    QTest::newRow("missing ids") << chartFile(R"([{"parent-id": 2, "type": 2},
            {"id": 2, "type": 2}, {"id": 0, "type": 6}, {"parent-id": 0, "type": 7}])")
                                 << none << none << keptTree + QStringLiteral(" 3:4 4:0 5:0 6:0");
    QTest::newRow("child before its parent")
        << chartFile(R"([{"id": 5, "parent-id": 9,
            "type": 1}, {"id": 9, "type": 2}])")
        << none << none << keptTree + QStringLiteral(" 3:4 4:0");
    const QByteArray records = R"({"id": 7, "parent-id": 3, "type": 1}, {"id": 3, "type": 2})";
    // The four records become 3 to 6. Parent 3 occurs twice, as 4 and 6, and both texts go to the
    // later one, even the text from the first copy.
    QTest::newRow("same array twice") << chartFile("[" + records + ", " + records + "]") << none
                                      << none << keptTree + QStringLiteral(" 3:6 4:0 5:6 6:0");
    // Deep enough that code recursing once per level would risk running out of stack.
    constexpr int deep = 100000;
    QTest::newRow("100,000-deep chain")
        << chartFile(QJsonDocument(chain(deep)).toJson(QJsonDocument::Compact)) << none << none
        << keptAndCutChain(deep);

    // Data that would load, so in the next two rows the header alone is the reason for the
    // refusal.
    const QByteArray kept = R"([{"id": 1, "type": 2}])";
    QTest::newRow("another descriptor")
        << chartFile(kept, "vorlan-other") << none << QStringLiteral("descriptor") << none;
    QTest::newRow("another version")
        << chartFile(kept, "vorlan-piechart", "2") << none << QStringLiteral("version") << none;
    // Here and in the next two rows no descriptor can be read, which is reported like a wrong one.
    QTest::newRow("empty file") << QByteArray() << none << QStringLiteral("descriptor") << none;
    QTest::newRow("no JSON") << QByteArray("{\"descriptor\": ") << none
                             << QStringLiteral("descriptor") << none;
    QTest::newRow("array") << QByteArray("[]") << none << QStringLiteral("descriptor") << none;
    QTest::newRow("missing file") << QByteArray() << QStringLiteral("missing")
                                  << QStringLiteral("open") << none;
    QTest::newRow("folder") << QByteArray() << QStringLiteral("folder") << QStringLiteral("open")
                            << none;
    // On POSIX systems a plain open of a fifo for reading waits for a writer, so a load that did
    // not refuse it first would hang here.
    QTest::newRow("fifo") << QByteArray() << QStringLiteral("fifo") << QStringLiteral("open")
                          << none;
}

void TestChartFile::hostileFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QFETCH(QString, expected);

    // The inner call runs first and makes slice 1; its id is the parent of text 2. The expected
    // trees number loaded items from 3 on, so the next check has to hold for them to mean
    // anything.
    add(wz::edit::RectTextType, add(wz::edit::PieChartTextType, 0), { { "text", "Kept" } });
    QCOMPARE(tree(registry().toJson()), keptTree);
    // The whole records with their values, not just the links, so that a refused file cannot have
    // altered a property unnoticed.
    const QByteArray before = QJsonDocument(registry().toJson()).toJson();
    const QRectF rectBefore = scene_->sceneRect();
    const QString name = QStringLiteral("hostile.pie");
    if (kind.isEmpty()) {
        wz::test::writeFile(path(name), text);
    } else if (kind != QLatin1String("missing")
        && !wz::test::makeNonRegularFile(path(name), kind)) {
        QSKIP("The file system makes no such file here.");
    }

    // Stays empty when nothing is thrown, which is what the rows that load expect. An exception of
    // another type is not caught and fails the test.
    QString caught;
    try {
        load(name);
    } catch (const JsonDataFile::WrongDescriptorException&) {
        caught = QStringLiteral("descriptor");
    } catch (const JsonDataFile::DifferentVersionException&) {
        caught = QStringLiteral("version");
    } catch (const JsonDataFile::FileOpenException&) {
        caught = QStringLiteral("open");
    }
    QCOMPARE(caught, error);
    QVERIFY(registry().checkInvariants());
    // Holds for both outcomes: neither a load nor a refusal may leave the chart marked as changed.
    QVERIFY(!scene_->hasChanged());
    if (error.isEmpty()) {
        QCOMPARE(tree(registry().toJson()), expected);
    } else {
        QCOMPARE(QJsonDocument(registry().toJson()).toJson(), before);
        QCOMPARE(scene_->sceneRect(), rectBefore);
    }
}

WZ_TEST_MAIN(TestChartFile)
#include "tst_ChartFile.moc"
