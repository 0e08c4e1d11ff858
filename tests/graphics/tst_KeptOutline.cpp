#include "graphics/KeptOutline.h"
#include "graphics/OutlineBudget.h"
#include "tests/support/WidgetTestMain.h"

#include <QTest>

#include <memory>
#include <vector>

using wz::graphics::KeptOutline;
using wz::graphics::OutlineBudget;

namespace {

// A zigzag of the given number of segments, each outline at its own height, counting how
// often it is built.
struct CountedOutline {
    int builds = 0;
    KeptOutline outline;

    CountedOutline(OutlineBudget& budget, int segments, double height)
        : outline(
            [this, segments, height] {
                ++builds;
                QPainterPath path(QPointF(0, height));
                for (int i = 1; i <= segments; ++i)
                    path.lineTo(i, height + i % 2);
                return path;
            },
            budget)
    {
    }
};

std::size_t costOfOutline(int segments)
{
    OutlineBudget budget;
    CountedOutline counted(budget, segments, 0);
    counted.outline.get();
    return counted.outline.getCost();
}

// Outlines of one size in a budget that fits `room` of them.
struct Outlines {
    OutlineBudget budget { std::size_t(0) };
    std::vector<std::unique_ptr<CountedOutline>> all;

    Outlines(int count, int room)
    {
        budget.setLimit(std::size_t(room) * costOfOutline(100));
        for (int i = 0; i < count; ++i)
            all.push_back(std::make_unique<CountedOutline>(budget, 100, i));
    }
    std::vector<bool> kept() const
    {
        std::vector<bool> result;
        for (const auto& counted : all)
            result.push_back(counted->outline.isKept());
        return result;
    }
};

} // namespace

class KeptOutlineTest : public QObject {
    Q_OBJECT

private slots:
    void buildsOnceWhileKept()
    {
        OutlineBudget budget;
        CountedOutline counted(budget, 10, 0);
        const QPainterPath first = counted.outline.get();
        QCOMPARE(counted.outline.get(), first);
        QCOMPARE(counted.outline.getBounds(), first.boundingRect());
        QCOMPARE(counted.builds, 1);
        QVERIFY(counted.outline.getCost() > std::size_t(10) * sizeof(QPainterPath::Element));
        QCOMPARE(budget.getUsed(), counted.outline.getCost());
    }

    void leastRecentlyUsedIsDroppedFirst()
    {
        Outlines outlines(4, 3);
        for (int i = 0; i < 3; ++i)
            outlines.all[i]->outline.get();
        outlines.all[0]->outline.getBounds();
        outlines.all[0]->outline.get();
        outlines.all[3]->outline.get();
        QCOMPARE(outlines.kept(), std::vector<bool>({ true, false, true, true }));
        QCOMPARE(outlines.budget.getKeptCount(), std::size_t(3));
        QVERIFY(outlines.budget.getUsed() <= outlines.budget.getLimit());
    }

    // A dropped outline keeps its bounds; the next query of the outline builds it again.
    void droppedOutlineIsBuiltWhenNextNeeded()
    {
        Outlines outlines(2, 1);
        CountedOutline& first = *outlines.all[0];
        const QPainterPath path = first.outline.get();
        outlines.all[1]->outline.get();
        QVERIFY(!first.outline.isKept());
        QCOMPARE(first.outline.getBounds(), path.boundingRect());
        QCOMPARE(first.builds, 1);
        QCOMPARE(first.outline.get(), path);
        QCOMPARE(first.builds, 2);
        QVERIFY(!outlines.all[1]->outline.isKept());
    }

    // One outline larger than the whole budget is kept rather than built at every query.
    void mostRecentStaysWhateverItsSize()
    {
        OutlineBudget budget(0);
        CountedOutline large(budget, 1000, 0);
        large.outline.get();
        large.outline.get();
        QCOMPARE(large.builds, 1);
        QCOMPARE(budget.getUsed(), large.outline.getCost());
    }

    void forgottenOutlineIsBuiltWithItsBounds()
    {
        OutlineBudget budget;
        CountedOutline counted(budget, 10, 0);
        counted.outline.get();
        counted.outline.forget();
        QVERIFY(!counted.outline.isKept());
        QCOMPARE(budget.getUsed(), std::size_t(0));
        counted.outline.getBounds();
        QCOMPARE(counted.builds, 2);
        QVERIFY(counted.outline.isKept());
    }

    void lowerLimitDropsAtOnce()
    {
        Outlines outlines(3, 3);
        for (const auto& counted : outlines.all)
            counted->outline.get();
        outlines.budget.setLimit(outlines.budget.getUsed() - 1);
        QCOMPARE(outlines.kept(), std::vector<bool>({ false, true, true }));
        outlines.budget.setLimit(0);
        QCOMPARE(outlines.kept(), std::vector<bool>({ false, false, true }));
    }

    void destroyedOutlineLeavesTheBudget()
    {
        OutlineBudget budget;
        {
            CountedOutline counted(budget, 10, 0);
            counted.outline.get();
        }
        QCOMPARE(budget.getUsed(), std::size_t(0));
        QCOMPARE(budget.getKeptCount(), std::size_t(0));
    }
};

WZ_TEST_MAIN(KeptOutlineTest)
#include "tst_KeptOutline.moc"
