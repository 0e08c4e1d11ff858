// The grid that files items by their scene bounding rectangles for presses.

#include "editor/ItemGrid.h"

#include "tests/support/WidgetTestMain.h"

#include <QGraphicsRectItem>
#include <QPen>
#include <QTest>

#include <limits>
#include <memory>
#include <vector>

using wz::edit::ItemGrid;

// QtTest keeps column values in QVariant, so both vector types must be declared as metatypes
// before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(std::vector<QRectF>)
Q_DECLARE_METATYPE(std::vector<int>)

class TestItemGrid : public QObject {
    Q_OBJECT

private slots:
    void itemsMeeting_data();
    void itemsMeeting();
    void manySmallItems();
    void refilledForgetsEarlierItems();
};

void TestItemGrid::itemsMeeting_data()
{
    QTest::addColumn<std::vector<QRectF>>("rects");
    QTest::addColumn<QRectF>("query");
    QTest::addColumn<std::vector<int>>("found");
    const std::vector<QRectF> three { { 0, 0, 10, 10 }, { 5, 5, 10, 10 }, { 100, 100, 10, 10 } };
    QTest::newRow("nothing filed")
        << std::vector<QRectF>() << QRectF(0, 0, 10, 10) << std::vector<int>();
    QTest::newRow("in fill order") << three << QRectF(6, 6, 2, 2) << std::vector<int> { 0, 1 };
    QTest::newRow("one of them") << three << QRectF(101, 101, 1, 1) << std::vector<int> { 2 };
    QTest::newRow("between them") << three << QRectF(50, 50, 2, 2) << std::vector<int>();
    QTest::newRow("outside them all") << three << QRectF(-50, -50, 2, 2) << std::vector<int>();
    QTest::newRow("touching an edge") << three << QRectF(110, 105, 3, 1) << std::vector<int> { 2 };
    // Straight lines have rectangles without area.
    QTest::newRow("a rectangle without width")
        << std::vector<QRectF> { { 3, 0, 0, 40 }, { 50, 0, 1, 1 } } << QRectF(2, 20, 2, 2)
        << std::vector<int> { 0 };
    // Much larger than the squares: kept aside, still found.
    QTest::newRow("one item over many squares") << std::vector<QRectF> { { 0, 0, 1, 1 },
        { 99, 99, 1, 1 }, { 0, 0, 100, 100 }, { 50, 0, 1, 1 } }
                                                << QRectF(60, 60, 1, 1) << std::vector<int> { 2 };
    // Damaged items: squares of a side beyond int, bounds beyond double and bounds that are
    // not numbers at all.
    const std::vector<QRectF> longLine { { 0, 0, 1e20, 2 }, { -20, 0, 10, 1 } };
    QTest::newRow("along a line 1e20 long")
        << longLine << QRectF(1e19, 0, 1, 1) << std::vector<int> { 0 };
    QTest::newRow("beside a line 1e20 long")
        << longLine << QRectF(-15, 0.25, 1, 0.5) << std::vector<int> { 1 };
    const std::vector<QRectF> farApart { { -1e308, 0, 1, 1 }, { 1e308, 0, 1, 1 } };
    QTest::newRow("apart by more than a double holds")
        << farApart << QRectF(1e308, 0, 1, 1) << std::vector<int> { 1 };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QRectF everywhere(-1e300, -1e300, 2e300, 2e300);
    QTest::newRow("bounds not a number")
        << std::vector<QRectF> { { 0, 0, 10, 10 }, { inf, 0, nan, 10 }, { nan, nan, 1, 1 } }
        << everywhere << std::vector<int> { 0 };
    QTest::newRow("infinite bounds")
        << std::vector<QRectF> { { inf, 0, 2, 2 }, { 0, 0, 10, 10 }, { -inf, -inf, inf, inf } }
        << everywhere << std::vector<int> { 1 };
}

void TestItemGrid::itemsMeeting()
{
    QFETCH(std::vector<QRectF>, rects);
    QFETCH(QRectF, query);
    QFETCH(std::vector<int>, found);
    // The grid is filled with raw pointers, so the items are owned here, in a vector declared
    // before the grid and thus destroyed after it.
    std::vector<std::unique_ptr<QGraphicsRectItem>> owned;
    std::vector<QGraphicsItem*> items;
    for (const QRectF& rect : rects) {
        owned.push_back(std::make_unique<QGraphicsRectItem>(rect));
        // A pen would widen the bounding rectangle by half its width on each side, and the edge
        // and gap rows would no longer test the given numbers.
        owned.back()->setPen(QPen(Qt::NoPen));
        items.push_back(owned.back().get());
    }
    ItemGrid grid;
    grid.fill(items);
    std::vector<QGraphicsItem*> expected;
    for (const int index : found)
        expected.push_back(items[std::size_t(index)]);
    // Comparing vectors checks the order as well as the members, so results must come in fill
    // order without repeats.
    QVERIFY(grid.itemsMeeting(query) == expected);
}

// Every item on a line of unit squares is found at its own place and nowhere else.
void TestItemGrid::manySmallItems()
{
    std::vector<std::unique_ptr<QGraphicsRectItem>> owned;
    std::vector<QGraphicsItem*> items;
    for (int i = 0; i < 2000; ++i) {
        owned.push_back(std::make_unique<QGraphicsRectItem>(2.0 * i, 0, 1, 1));
        owned.back()->setPen(QPen(Qt::NoPen));
        items.push_back(owned.back().get());
    }
    ItemGrid grid;
    grid.fill(items);
    // A step of 37 samples places along the whole line. For i = 37 the square spans x 74 to 75:
    // the query from 74.25 to 74.75 must find just that item, and the one from 75.25 to 75.75
    // falls in the gap before the next square at 76.
    for (int i = 0; i < 2000; i += 37) {
        QVERIFY(grid.itemsMeeting(QRectF(2.0 * i + 0.25, 0.25, 0.5, 0.5))
            == std::vector<QGraphicsItem*> { items[std::size_t(i)] });
        QVERIFY(grid.itemsMeeting(QRectF(2.0 * i + 1.25, 0.25, 0.5, 0.5)).empty());
    }
}

void TestItemGrid::refilledForgetsEarlierItems()
{
    QGraphicsRectItem first(0, 0, 10, 10);
    QGraphicsRectItem second(20, 0, 10, 10);
    ItemGrid grid;
    grid.fill({ &first });
    // The second fill replaces the first instead of adding to it, so the place of the first item
    // must come back empty.
    grid.fill({ &second });
    QVERIFY(grid.itemsMeeting(QRectF(2, 2, 1, 1)).empty());
    QVERIFY(grid.itemsMeeting(QRectF(22, 2, 1, 1)) == std::vector<QGraphicsItem*> { &second });
    // The same query found the second item just before, so an empty result now can come from
    // clear() alone.
    grid.clear();
    QVERIFY(grid.itemsMeeting(QRectF(22, 2, 1, 1)).empty());
}

WZ_TEST_MAIN(TestItemGrid)
#include "tst_ItemGrid.moc"
