/*
 * Checks how a pie chart is built from an ontology file and how its slices behave. Most tests
 * write a small tree of counted nodes to a file in a temporary directory, read it back through
 * PieChartBuilder under a level limit and a percentage cutoff, and compare the resulting item
 * tree: ids, own counts, totals, angles, colours, labels and positions. The last tests need no
 * file: they create PieChartItem objects directly and check count bookkeeping, repaint requests
 * and selection colours. Temporary files are renewed before each test run, so a test that reads
 * without writing nodes relies on a file it produced earlier in the same run.
 */
#include "ontology/BuilderSource.h"
#include "ontology/Ontology.h"
#include "ontology/SourceKronaText.h"
#include "tests/ontology/OverflowingInputs.h"
#include "tests/support/WidgetTestMain.h"
#include "tests/viewer/ChartOntology.h"
#include "viewer/PieChartBuilder.h"
#include "viewer/PieChartItem.h"

#include "graphics/DynamicListCast.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <limits>
#include <memory>

using Qel::Ontology::Reader;
using Vorlan::Viewer::PieChartBuilder;
using Vorlan::Viewer::PieChartItem;
using wz::test::ChartNode;
using wz::test::OverflowingInput;
using Chart = std::unique_ptr<PieChartItem>;
using Position = Reader::Position;

// Lets std::optional<QString> serve as a test data column, so that the labels test can tell a
// missing name from an empty one.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Direct children only, as non-owning pointers that stay valid no longer than the chart they
// belong to.
std::vector<PieChartItem*> slicesOf(const PieChartItem* item)
{
    return wz::dynamicListCast<PieChartItem>(item->childItems());
}

// Ids of the item's subtree, parents before children.
QStringList subtreeIds(const PieChartItem* item)
{
    // Depth first: for the uncut cutoffTree() this gives root, a, b, c, c1. Comparing two such
    // lists therefore checks the order of siblings as well as which nodes are present.
    QStringList ids { item->getId() };
    for (const auto* child : slicesOf(item))
        ids << subtreeIds(child);
    return ids;
}

// Searches depth first and returns null for a node the chart does not show, such as d of
// cutoffTree(), whose count is 0.
PieChartItem* findItem(PieChartItem* item, const QString& id)
{
    if (item->getId() == id)
        return item;
    for (auto* child : slicesOf(item)) {
        if (auto* found = findItem(child, id))
            return found;
    }
    return nullptr;
}

// root (0) with a 5, b 4, c 988 and its child c1 3, d 0: a chart total of 1000.
std::vector<ChartNode> cutoffTree()
{
    return {
        { "root", "", 0 },
        { "a", "root", 5 },
        { "b", "root", 4 },
        { "c", "root", 988 },
        { "c1", "c", 3 },
        { "d", "root", 0 },
    };
}

// root - n1 - n2 - ... - n<last>, each node counting 1.
std::vector<ChartNode> chain(int last)
{
    // The root is there before the loop, so chain(11) has 12 nodes on 12 levels and a chart total
    // of 12.
    std::vector<ChartNode> nodes { { "root", "", 1 } };
    QString parent = QStringLiteral("root");
    for (int i = 1; i <= last; ++i) {
        const QString id = QStringLiteral("n%1").arg(i);
        nodes.push_back({ id, parent, 1 });
        // The next node hangs below this one, which makes the tree one level deeper per step
        // instead of wider.
        parent = id;
    }
    return nodes;
}

// The root with `branches` children of count 1.
std::vector<ChartNode> star(int branches)
{
    // The root's own count is 0, so the chart total equals the number of branches, and the ids
    // "0", "1" and so on record the order of insertion.
    std::vector<ChartNode> nodes { { "root", "", 0 } };
    for (int i = 0; i < branches; ++i)
        nodes.push_back({ QString::number(i), "root", 1 });
    return nodes;
}

// Expects full saturation and allows 0.001 per component, because QColor stores rounded integers
// rather than the doubles given to it. A failed check returns from this helper only; the calling
// test is marked as failed but goes on.
void compareHsl(const QColor& color, double hue, double lightness)
{
    QVERIFY2(qAbs(color.hslHueF() - hue) < 1e-3, qPrintable(color.name()));
    QVERIFY2(qAbs(color.hslSaturationF() - 1.0) < 1e-3, qPrintable(color.name()));
    QVERIFY2(qAbs(color.lightnessF() - lightness) < 1e-3, qPrintable(color.name()));
}

QColor renderedColor(QGraphicsScene& scene, const QPointF& point)
{
    // Starts transparent, so a point that no item covers cannot be mistaken for a painted colour.
    QImage image(80, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Source and target are both 80 by 80, so one scene unit is one pixel and the scene's origin
    // lands at (40, 40). The point (0, 15) is read from pixel (40, 55). Points outside -40 to 40
    // have no pixel.
    scene.render(&painter, QRectF(0, 0, 80, 80), QRectF(-40, -40, 80, 80));
    painter.end();
    return image.pixelColor((point + QPointF(40, 40)).toPoint());
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row; init() is called before each of those runs.
class TestPieChartBuilder : public QObject {
    Q_OBJECT

private slots:
    void init();

    void levelLimit_data();
    void levelLimit();
    void cutoff_data();
    void cutoff();
    void ownCountsKeepTotals_data();
    void ownCountsKeepTotals();
    void rootWithZeroCountStandsAlone();
    void countsBeyond32Bits();
    void overflowingInputsFillTheRing_data();
    void overflowingInputsFillTheRing();
    void labels_data();
    void labels();

    void huesPerBranch_data();
    void huesPerBranch();
    void branchesLightenWithDepth();
    void rootWithoutChildrenStaysWhite();

    void positionsReReadTheSubtree();
    void parentPositionsNearestFirst();
    void failedReadHandsOutNothing();
    void realKronaFile();

    void addChildMovesTotalOutOfOwnCount_data();
    void addChildMovesTotalOutOfOwnCount();
    void baseAddChildKeepsOwnCount();
    void setColorRepaintsOnlyOnChange();
    void paintingSchedulesNoRepaint();
    void selectionColours();

private:
    // Depends on dir_, so the path changes with each call of init().
    QString fileName() const { return dir_->filePath(QStringLiteral("chart.ontology")); }
    Chart build(const std::vector<ChartNode>& nodes, int levels, double percent,
        const Position& position = Position());

    // Owns the directory; replacing or destroying it removes the files inside.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestPieChartBuilder::init()
{
    // A fresh directory per run keeps one data row from reading the ontology file of the row
    // before.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// Writes the nodes, reads them and returns the chart, which the caller owns. An empty node list
// leaves the file as it is, which lets a test read one file several times or read one made by
// BuilderSource. The chart outlives both the ontology and the builder, which end with this call.
Chart TestPieChartBuilder::build(
    const std::vector<ChartNode>& nodes, int levels, double percent, const Position& position)
{
    if (!nodes.empty())
        wz::test::writeChartOntology(fileName(), nodes);
    const Qel::Ontology::Ontology ontology(fileName());
    PieChartBuilder builder(ontology, position);
    // Both limits must be set before read(), and the root item can be fetched only after it.
    builder.setMaxLevels(levels);
    builder.setMinPercentage(percent);
    builder.read();
    return Chart(builder.rootItem());
}

void TestPieChartBuilder::levelLimit_data()
{
    QTest::addColumn<QList<int>>("limits");
    QTest::addColumn<int>("shownLevels");

    QTest::newRow("1: the root only") << QList<int> { 1 } << 1;
    QTest::newRow("3") << QList<int> { 3 } << 3;
    // The tree of chain(11) has 12 levels with the root counted as level 1, so a limit of 20 cuts
    // nothing.
    QTest::newRow("beyond the tree") << QList<int> { 20 } << 12;
    QTest::newRow("0 keeps the default of 10") << QList<int> { 0 } << 10;
    QTest::newRow("negative keeps the default") << QList<int> { -2 } << 10;
    // Two calls in a row: 3 is accepted, then 0 is ignored and must not bring back the default of
    // 10.
    QTest::newRow("0 keeps the limit set before") << QList<int> { 3, 0 } << 3;
}

void TestPieChartBuilder::levelLimit()
{
    QFETCH(QList<int>, limits);
    QFETCH(int, shownLevels);

    wz::test::writeChartOntology(fileName(), chain(11));
    const Qel::Ontology::Ontology ontology(fileName());
    PieChartBuilder builder(ontology, Position());
    // The limits are applied in the order of the row, since the last rows depend on what an
    // earlier call left behind.
    for (int limit : limits)
        builder.setMaxLevels(limit);
    builder.read();
    const Chart root(builder.rootItem());

    // A chain has one node per level, so the number of items equals the number of levels shown.
    QCOMPARE(subtreeIds(root.get()).size(), shownLevels);
}

void TestPieChartBuilder::cutoff_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("0 drops only zero counts") << 0.0 << QStringList { "root", "a", "b", "c", "c1" };
    // The cutoff is a share of the chart total: 0.5 percent of 1000 is 5. Node a is exactly at the
    // limit and stays, b with 4 goes, and so does c1 with 3. Node c is judged by its total of 988
    // + 3 = 991.
    QTest::newRow("0.5 keeps 5 of 1000, drops 4") << 0.5 << QStringList { "root", "a", "c" };
    QTest::newRow("0.4 keeps 4 of 1000") << 0.4 << QStringList { "root", "a", "b", "c" };
    QTest::newRow("50") << 50.0 << QStringList { "root", "c" };
    // Even c with 991 of 1000 falls short here, while the root is kept whatever its share.
    QTest::newRow("100 keeps the root alone") << 100.0 << QStringList { "root" };
}

void TestPieChartBuilder::cutoff()
{
    QFETCH(double, percent);
    QFETCH(QStringList, shown);

    const Chart root = build(cutoffTree(), 10, percent);

    QCOMPARE(subtreeIds(root.get()), shown);
}

void TestPieChartBuilder::ownCountsKeepTotals_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<double>("percent");
    QTest::addColumn<qint64>("rootOwn");
    QTest::addColumn<qint64>("cOwn");

    QTest::newRow("everything kept") << 10 << 0.0 << qint64(0) << qint64(988);
    // b's 4 move to the root and c1's 3 move to c, giving 988 + 3 = 991.
    QTest::newRow("dropped counts stay with the parent") << 10 << 0.5 << qint64(4) << qint64(991);
    // With two levels c1 is too deep and its 3 go to c. No cutoff applies to b, so the root keeps
    // its own count of 0.
    QTest::newRow("too deep counts stay with the parent") << 2 << 0.0 << qint64(0) << qint64(991);
}

void TestPieChartBuilder::ownCountsKeepTotals()
{
    QFETCH(int, levels);
    QFETCH(double, percent);
    QFETCH(qint64, rootOwn);
    QFETCH(qint64, cOwn);

    const Chart root = build(cutoffTree(), levels, percent);
    PieChartItem* c = findItem(root.get(), QStringLiteral("c"));
    QVERIFY(c);

    QCOMPARE(root->getCount(), rootOwn);
    // The totals are the same in each row: dropping a node only moves its count into the parent's
    // own count, so the ring stays full.
    QCOMPARE(root->getTotal(), qint64(1000));
    QCOMPARE(c->getCount(), cOwn);
    QCOMPARE(c->getTotal(), qint64(991));
}

void TestPieChartBuilder::rootWithZeroCountStandsAlone()
{
    // A chart total of 0 leaves nothing to take a share of. The reader must still hand out a root,
    // without children.
    const Chart root = build({ { "root", "", 0 }, { "a", "root", 0 }, { "b", "a", 0 } }, 10, 0.0);

    QCOMPARE(subtreeIds(root.get()), QStringList { "root" });
    QCOMPARE(root->getTotal(), qint64(0));
}

void TestPieChartBuilder::countsBeyond32Bits()
{
    const Chart root = build(
        { { "root", "", 0 }, { "a", "root", 5000000000 }, { "b", "root", 3000000000 } }, 10, 0.5);
    PieChartItem* a = findItem(root.get(), QStringLiteral("a"));
    QVERIFY(a);

    QCOMPARE(root->getTotal(), qint64(8000000000));
    QCOMPARE(a->getTotal(), qint64(5000000000));
    // 5000000000 of 8000000000 is 0.625 of the circle, and 0.625 * 360 = 225. Both counts exceed
    // 32 bits, so a narrower type anywhere on the way would change the angle.
    QCOMPARE(a->getAngle(), 225.0);
}

void TestPieChartBuilder::overflowingInputsFillTheRing_data()
{
    QTest::addColumn<OverflowingInput>("input");

    QTest::newRow("krona") << OverflowingInput::Krona;
    QTest::newRow("id list") << OverflowingInput::IdList;
    QTest::newRow("qiime") << OverflowingInput::Qiime;
}

// Two counts beyond 64 bits together wrapped the chart's total: the ring came out empty or
// three times full. The total saturates and the two halves keep their proportion.
void TestPieChartBuilder::overflowingInputsFillTheRing()
{
    QFETCH(OverflowingInput, input);
    {
        // The builder lives in its own scope, so it is gone before the chart opens the same file.
        Qel::Ontology::BuilderSource builder(fileName());
        wz::test::addOverflowingInput(builder, dir_->path(), input);
        builder.load();
        builder.count(false);
        builder.build();
    }

    // No nodes are passed, because writing them would replace the file just built.
    const Chart root = build({}, 10, 0.5);
    QCOMPARE(root->getTotal(), std::numeric_limits<qint64>::max());
    QCOMPARE(root->getAngle(), 360.0);
    const auto slices = slicesOf(root.get());
    QCOMPARE(slices.size(), size_t(2));
    std::vector<double> rotations;
    for (const auto* slice : slices) {
        // Equal total and own count means that the slice has nothing below it, so the two slices
        // account for the whole ring.
        QCOMPARE(slice->getTotal(), slice->getCount());
        QCOMPARE(slice->getAngle(), 180.0);
        rotations.push_back(slice->getRot());
    }
    // The test does not depend on which slice comes first, only on one starting at 0 and the other
    // at 180, so that they neither overlap nor leave a gap.
    std::sort(rotations.begin(), rotations.end());
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(rotations, (std::vector<double> { 0.0, 180.0 }));
}

void TestPieChartBuilder::labels_data()
{
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<QString>("label");

    QTest::newRow("scientific name") << std::optional<QString>("Bacteria") << "Bacteria";
    // Only a missing name falls back to the id; an empty one is a valid name and is shown as such.
    QTest::newRow("empty name stays empty") << std::optional<QString>("") << "";
    QTest::newRow("no name gives the id") << std::optional<QString>() << "a/b;c";
}

void TestPieChartBuilder::labels()
{
    QFETCH(std::optional<QString>, name);
    QFETCH(QString, label);

    // The id contains a slash and a semicolon to show that it reaches the item and the label in
    // one piece.
    const Chart root = build({ { "root", "", 0, "Root" }, { "a/b;c", "root", 3, name } }, 10, 0);
    const auto slices = slicesOf(root.get());
    QCOMPARE(slices.size(), size_t(1));

    QCOMPARE(root->getText().getText(), QStringLiteral("Root"));
    QCOMPARE(slices.front()->getId(), QStringLiteral("a/b;c"));
    QCOMPARE(slices.front()->getText().getText(), label);
}

void TestPieChartBuilder::huesPerBranch_data()
{
    QTest::addColumn<int>("branches");
    QTest::addColumn<QList<double>>("hues");

    QTest::newRow("one") << 1 << QList<double> { 0.5 };
    QTest::newRow("two") << 2 << QList<double> { 0.25, 0.75 };
    // Each branch takes the middle of its equal part of the colour circle: (i + 0.5) / n, so with
    // four branches the first is 0.5 / 4 = 0.125 and the last 3.5 / 4 = 0.875.
    QTest::newRow("four") << 4 << QList<double> { 0.125, 0.375, 0.625, 0.875 };
}

void TestPieChartBuilder::huesPerBranch()
{
    QFETCH(int, branches);
    QFETCH(QList<double>, hues);

    const Chart root = build(star(branches), 10, 0);
    const auto slices = slicesOf(root.get());
    QCOMPARE(int(slices.size()), branches);

    QCOMPARE(root->getColor(), QColor(Qt::white));
    for (int i = 0; i < branches; ++i) {
        // Confirms that the slices come in file order; without that, the hue expected at index i
        // would belong to another branch.
        QCOMPARE(slices[i]->getId(), QString::number(i));
        compareHsl(slices[i]->getColor(), hues[i], 0.5);
    }
}

// Four levels in all: each level below a branch adds a third of the way to lightness 0.9.
void TestPieChartBuilder::branchesLightenWithDepth()
{
    const Chart root = build({ { "root", "", 0 }, { "a", "root", 1 }, { "a1", "a", 1 },
                                 { "a2", "a1", 1 }, { "b", "root", 1 } },
        10, 0);

    compareHsl(findItem(root.get(), "a")->getColor(), 0.25, 0.5);
    // The hue is inherited from the branch while the lightness rises: 0.5 for a, about 0.633 for
    // a1 and about 0.767 for a2. Branch b starts again at 0.5 with a hue of its own.
    compareHsl(findItem(root.get(), "a1")->getColor(), 0.25, 0.5 + 0.4 / 3);
    compareHsl(findItem(root.get(), "a2")->getColor(), 0.25, 0.5 + 0.8 / 3);
    compareHsl(findItem(root.get(), "b")->getColor(), 0.75, 0.5);
}

void TestPieChartBuilder::rootWithoutChildrenStaysWhite()
{
    // The file does have three children, but the limit of one level hides them, so the root is the
    // entire chart.
    const Chart root = build(star(3), 1, 0);

    QVERIFY(slicesOf(root.get()).empty());
    QCOMPARE(root->getColor(), QColor(Qt::white));
    QCOMPARE(root->getAngle(), 360.0);
    QCOMPARE(root->getRadiusOffsetFromParent(), 30.0);
}

void TestPieChartBuilder::positionsReReadTheSubtree()
{
    const std::vector<ChartNode> nodes { { "root", "", 1 }, { "a", "root", 1 }, { "a1", "a", 1 },
        { "a11", "a1", 1 }, { "a2", "a", 1 }, { "b", "root", 1 }, { "b1", "b", 1 },
        { "b2", "b", 1 }, { "b21", "b2", 1 } };
    const Chart root = build(nodes, 10, 0);

    const QStringList ids = subtreeIds(root.get());
    // Makes sure that nothing was dropped, so the loop below covers each node of the file.
    QCOMPARE(ids.size(), int(nodes.size()));
    for (const QString& id : ids) {
        PieChartItem* item = findItem(root.get(), id);
        // Reads the same unchanged file, starting at the item's stored position. The read has to
        // end where that subtree ends: from a it yields a, a1, a11 and a2, but not b.
        const Chart again = build({}, 10, 0, item->getPosition());
        QCOMPARE(subtreeIds(again.get()), subtreeIds(item));
    }
}

void TestPieChartBuilder::parentPositionsNearestFirst()
{
    const Chart root = build(chain(3), 10, 0);
    PieChartItem* n1 = findItem(root.get(), "n1");
    PieChartItem* n2 = findItem(root.get(), "n2");
    PieChartItem* n3 = findItem(root.get(), "n3");

    // A default Position stands for the root, which is why build() reads the whole tree when none
    // is given.
    QCOMPARE(root->getPosition(), Position());
    QCOMPARE(root->getParentPositions(), QList<Position>());
    QCOMPARE(n1->getParentPositions(), QList<Position> { root->getPosition() });
    QCOMPARE(n3->getParentPositions(),
        (QList<Position> { n2->getPosition(), n1->getPosition(), root->getPosition() }));
}

void TestPieChartBuilder::failedReadHandsOutNothing()
{
    // Writes an intact file first, then removes its last row, so that the reader runs out of nodes
    // before the tree is complete.
    wz::test::writeChartOntology(fileName(), chain(5));
    {
        QSqlDatabase database
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        database.setDatabaseName(fileName());
        QVERIFY(database.open());
        QVERIFY(QSqlQuery(database).exec(
            QStringLiteral("DELETE FROM nodes WHERE rowid = (SELECT max(rowid) FROM nodes)")));
    }
    // Qt wants no QSqlDatabase or query object left on a connection when it is removed, hence the
    // scope above.
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));

    const Qel::Ontology::Ontology ontology(fileName());
    PieChartBuilder builder(ontology, Position());
    // The builder is used directly here, since build() would let the exception escape before
    // rootItem() could be looked at.
    QVERIFY_EXCEPTION_THROWN(builder.read(), Reader::InvalidEndException);
    QCOMPARE(builder.rootItem(), nullptr);
}

// A Krona id ends with its node's name; each slice is labelled with that name, and the
// chart accounts for every count of the file.
void TestPieChartBuilder::realKronaFile()
{
    const QString input = QStringLiteral(WZ_SHARED_DATA_DIR "/krona/ERR4334351_SILVA-SSU.txt");
    QFile file(input);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        QSKIP("the public sample files are not on this machine");
    qint64 fileTotal = 0;
    // Sums the first tab-separated field of each line, which gives an expected total that does not
    // depend on the code under test.
    while (!file.atEnd())
        fileTotal += file.readLine().split('\t').first().toLongLong();
    {
        Qel::Ontology::BuilderSource builder(fileName());
        auto* source = new Qel::Ontology::SourceKronaText;
        source->fileName = input;
        builder.addSource(source);
        builder.load();
        builder.count(false);
        builder.build();
    }

    const Chart root = build({}, 5, 0.5);
    QCOMPARE(root->getTotal(), fileTotal);
    QCOMPARE(root->getText().getText(), QStringLiteral("root"));
    QStringList ids = subtreeIds(root.get());
    // Guards against a loop that passes because there is hardly anything to check.
    QVERIFY(ids.size() > 5);
    // The root was checked above, and its label does not follow the rule for Krona ids.
    ids.removeFirst();
    for (const QString& id : ids) {
        PieChartItem* item = findItem(root.get(), id);
        QCOMPARE(item->getText().getText(), id.split(QLatin1Char('\t')).last());
        // With five levels, the deepest slice has at most four ancestors.
        QVERIFY(item->getParentPositions().size() < 5);
        // The cutoff of 0.5 percent is one part in 200; multiplying keeps the comparison in whole
        // numbers.
        QVERIFY(item->getTotal() * 200 >= fileTotal);
    }
}

void TestPieChartBuilder::addChildMovesTotalOutOfOwnCount_data()
{
    QTest::addColumn<qint64>("parentCount");
    QTest::addColumn<qint64>("childCount");
    QTest::addColumn<qint64>("parentOwn");
    QTest::addColumn<qint64>("parentTotal");

    QTest::newRow("part of the parent") << qint64(10) << qint64(4) << qint64(6) << qint64(10);
    // The own count stops at 0 rather than going to 6 - 20 = -14, so the total grows to the
    // child's 20.
    QTest::newRow("more than the parent") << qint64(6) << qint64(20) << qint64(0) << qint64(20);
}

void TestPieChartBuilder::addChildMovesTotalOutOfOwnCount()
{
    QFETCH(qint64, parentCount);
    QFETCH(qint64, childCount);
    QFETCH(qint64, parentOwn);
    QFETCH(qint64, parentTotal);

    PieChartItem parent(parentCount);
    // Allocated with new because a QGraphicsItem deletes its children; the parent on the stack
    // takes this one with it.
    auto* child = new PieChartItem(childCount);
    parent.addChild(child);

    QCOMPARE(child->parentItem(), &parent);
    QCOMPARE(parent.getCount(), parentOwn);
    QCOMPARE(parent.getTotal(), parentTotal);
    QCOMPARE(child->getRadius(), 30.0);
}

// Annotations go through the base's overload, which leaves the own count alone.
void TestPieChartBuilder::baseAddChildKeepsOwnCount()
{
    PieChartItem parent(10);
    // The pointer's declared type picks the overload at compile time. Declared as PieChartItem*,
    // the same object would reduce the parent's own count to 6 and leave the total at 10 instead
    // of 14.
    QGraphicsItem* child = new PieChartItem(4);
    parent.addChild(child);

    QCOMPARE(child->parentItem(), &parent);
    QCOMPARE(parent.getCount(), qint64(10));
    QCOMPARE(parent.getTotal(), qint64(14));
}

void TestPieChartBuilder::setColorRepaintsOnlyOnChange()
{
    QGraphicsScene scene;
    auto* item = new PieChartItem(10);
    scene.addItem(item);
    QSignalSpy changed(&scene, &QGraphicsScene::changed);
    // Adding the item causes a change signal of its own, delivered through the event loop. It is
    // let through and cleared here so that only the setColor() calls are counted.
    QCoreApplication::processEvents();
    changed.clear();

    item->setColor(item->getColor());
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 0);

    item->setColor(Qt::blue);
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(item->getColor(), QColor(Qt::blue));
}

// Painting sets the selection colours itself; a setter that schedules an update would make
// every paint ask for the next one.
void TestPieChartBuilder::paintingSchedulesNoRepaint()
{
    QGraphicsScene scene;
    auto* item = new PieChartItem(10);
    scene.addItem(item);
    item->setSelected(true);
    // Lets the updates from adding and selecting the item pass before the spy is connected.
    QCoreApplication::processEvents();
    QSignalSpy changed(&scene, &QGraphicsScene::changed);

    QCOMPARE(renderedColor(scene, QPointF(0, 15)), QColor(Qt::yellow));
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 0);
}

void TestPieChartBuilder::selectionColours()
{
    QGraphicsScene scene;
    auto* item = new PieChartItem(10);
    item->setColor(Qt::blue);
    scene.addItem(item);
    const QPointF inside(0, 15);

    item->setSelected(true);
    // Rendering has to come before the pen and brush checks, since those colours are set while
    // painting.
    QCOMPARE(renderedColor(scene, inside), QColor(Qt::yellow));
    QCOMPARE(item->getPen().color(), QColor(Qt::red));
    QCOMPARE(item->getText().getBrush().color(), QColor(Qt::red));

    item->setSelected(false);
    // The blue set at the start comes back, so the selection fill must not overwrite the item's
    // own colour.
    QCOMPARE(renderedColor(scene, inside), QColor(Qt::blue));
    QCOMPARE(item->getPen().color(), QColor(Qt::black));
    QCOMPARE(item->getText().getBrush().color(), QColor(Qt::black));
}

// The Q_OBJECT class is defined in a .cpp file, so its moc code has to be included here, after the
// class definition it needs.
WZ_TEST_MAIN(TestPieChartBuilder)
#include "tst_PieChartBuilder.moc"
