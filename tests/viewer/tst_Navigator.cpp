/*
 * Moves a navigator through a chart of seven nodes and checks where it stands after steps in,
 * steps out and returns to the root. Its position feeds generate(), which rebuilds the chart from
 * that node, and item() looks up the next target in the chart so built. The navigator and the
 * chart are shared by the cases, so each case that uses them starts with goToRoot() and
 * generate().
 */
#include "ontology/Ontology.h"
#include "tests/support/WidgetTestMain.h"
#include "tests/viewer/ChartOntology.h"
#include "viewer/Navigator.h"
#include "viewer/PieChartBuilder.h"
#include "viewer/PieChartItem.h"

#include "graphics/DynamicListCast.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Vorlan::Viewer::Navigator;
using Vorlan::Viewer::PieChartBuilder;
using Vorlan::Viewer::PieChartItem;
using Chart = std::unique_ptr<PieChartItem>;
using Position = Qel::Ontology::Reader::Position;

namespace {

// Searches depth first, the item itself before its children. The result is null for a node that
// the current chart does not hold, such as one above its root.
PieChartItem* findItem(PieChartItem* item, const QString& id)
{
    if (item->getId() == id)
        return item;
    for (auto* child : wz::dynamicListCast<PieChartItem>(item->childItems())) {
        if (auto* found = findItem(child, id))
            return found;
    }
    return nullptr;
}

} // namespace

class TestNavigator : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void startsAtRoot();
    void stepIntoThreeLevelsAndOut();
    void stepOutClimbsThroughOlderHistory();
    void stepIntoShownRootChangesNothing();
    void upperLevelStopsAtEmptyHistory();
    void goToRootClearsHistory();

private:
    // Regenerates the chart where the navigator stands, as the window does.
    void generate();
    QString shownRootId() const { return chart_->getId(); }
    PieChartItem* item(const QString& id) const { return findItem(chart_.get(), id); }

    QTemporaryDir dir_;
    QString fileName_;
    Navigator navigator_;
    Chart chart_;
};

// Two branches; b leads down a chain of four.
void TestNavigator::initTestCase()
{
    QVERIFY(dir_.isValid());
    fileName_ = dir_.filePath(QStringLiteral("chart.ontology"));
    // Each row gives an id, its parent's id and a count, with parents before children. The order
    // of the chain b, b1, b11, b111 is what the step counts in the cases below rely on.
    wz::test::writeChartOntology(fileName_,
        { { "root", "", 1 }, { "a", "root", 1 }, { "b", "root", 1 }, { "b1", "b", 1 },
            { "b11", "b1", 1 }, { "b111", "b11", 1 }, { "b1111", "b111", 1 } });
}

void TestNavigator::generate()
{
    const Qel::Ontology::Ontology ontology(fileName_);
    PieChartBuilder builder(ontology, navigator_.getCurrentPosition());
    builder.setMaxLevels(5);
    builder.read();
    // The old chart is destroyed here, so a pointer got from item() is good only until the next
    // generate().
    chart_.reset(builder.rootItem());
}

void TestNavigator::startsAtRoot()
{
    const Navigator navigator;

    QVERIFY(navigator.isAtRoot());
    QCOMPARE(navigator.getCurrentPosition(), Position(0, 1));
}

void TestNavigator::stepIntoThreeLevelsAndOut()
{
    navigator_.goToRoot();
    generate();

    // One call goes down three levels, yet the way out is walked singly: b1, then b, then root. So
    // the step in has to record the ancestors it skips.
    navigator_.goToLevel(item("b11"));
    generate();
    QCOMPARE(shownRootId(), QStringLiteral("b11"));
    QVERIFY(!navigator_.isAtRoot());

    for (const char* parent : { "b1", "b" }) {
        navigator_.goToUpperLevel(1);
        generate();
        QCOMPARE(shownRootId(), QString::fromLatin1(parent));
        QVERIFY(!navigator_.isAtRoot());
    }
    navigator_.goToUpperLevel(1);
    generate();
    QCOMPARE(shownRootId(), QStringLiteral("root"));
    QVERIFY(navigator_.isAtRoot());

    // With no history left, one more step out must leave the position alone.
    navigator_.goToUpperLevel(1);
    QCOMPARE(navigator_.getCurrentPosition(), Position(0, 1));
}

// Below an inner chart root, stepping out ends at that root with history left.
void TestNavigator::stepOutClimbsThroughOlderHistory()
{
    navigator_.goToRoot();
    generate();
    navigator_.goToLevel(item("b"));
    generate();
    // The chart now starts at b, so this step adds b, b1 and b11 to a history that already holds
    // root. Three steps out lead back to b and leave root for the fourth.
    navigator_.goToLevel(item("b111"));
    generate();
    QCOMPARE(shownRootId(), QStringLiteral("b111"));

    navigator_.goToUpperLevel(3);
    generate();
    QCOMPARE(shownRootId(), QStringLiteral("b"));
    QVERIFY(!navigator_.isAtRoot());

    navigator_.goToUpperLevel(1);
    generate();
    QCOMPARE(shownRootId(), QStringLiteral("root"));
    QVERIFY(navigator_.isAtRoot());
}

void TestNavigator::stepIntoShownRootChangesNothing()
{
    navigator_.goToRoot();
    generate();
    navigator_.goToLevel(item("b"));
    generate();
    const Position shown = navigator_.getCurrentPosition();

    navigator_.goToLevel(chart_.get());
    generate();
    QCOMPARE(navigator_.getCurrentPosition(), shown);
    // Had stepping into the shown root put b on the history, this single step would end at b and
    // not at the root.
    navigator_.goToUpperLevel(1);
    QVERIFY(navigator_.isAtRoot());
}

// b1's two ancestors go on the history; climbing five steps stops at the bottom one.
void TestNavigator::upperLevelStopsAtEmptyHistory()
{
    navigator_.goToRoot();
    generate();
    const Position root = chart_->getPosition();
    navigator_.goToLevel(item("b1"));
    // No generate() has run since the step, so chart_ is still the one drawn from the root and
    // item() can find b1 in it.
    QCOMPARE(navigator_.getCurrentPosition(), item("b1")->getPosition());

    navigator_.goToUpperLevel(5);
    QVERIFY(navigator_.isAtRoot());
    QCOMPARE(navigator_.getCurrentPosition(), root);
}

void TestNavigator::goToRootClearsHistory()
{
    navigator_.goToRoot();
    generate();
    // b111 lies four levels below the root, so there are several entries to drop when goToRoot()
    // is called.
    navigator_.goToLevel(item("b111"));
    generate();

    navigator_.goToRoot();
    QVERIFY(navigator_.isAtRoot());
    QCOMPARE(navigator_.getCurrentPosition(), Position(0, 1));
    generate();
    QCOMPARE(shownRootId(), QStringLiteral("root"));
}

WZ_TEST_MAIN(TestNavigator)
#include "tst_Navigator.moc"
