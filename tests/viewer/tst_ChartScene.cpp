/*
 * Checks that the pie chart scene, the view around it and the tree browser handle selection,
 * activation and a change of chart in step with each other. A small ontology is written once to a
 * temporary folder; before each test a chart is read from it and its root item goes to a new view
 * and a new browser. Mouse input is sent straight to the scene as events, and the outcome is read
 * from the selected item, the browser's current row and signal spies. Slices are looked up by id
 * in the scene, so a lookup follows whatever chart is shown at that moment.
 */
#include "ontology/Ontology.h"
#include "tests/support/WidgetTestMain.h"
#include "tests/viewer/ChartOntology.h"
#include "viewer/Browser.h"
#include "viewer/BrowserItem.h"
#include "viewer/PieChartBuilder.h"
#include "viewer/PieChartItem.h"
#include "viewer/Scene.h"
#include "viewer/View.h"

#include "graphics/DynamicListCast.h"

#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <QtMath>
#include <QtTest>

#include <memory>

using Vorlan::Viewer::Browser;
using Vorlan::Viewer::BrowserItem;
using Vorlan::Viewer::PieChartBuilder;
using Vorlan::Viewer::PieChartItem;
using Vorlan::Viewer::Scene;
using Vorlan::Viewer::View;

namespace {

// A scene point well inside the slice: the middle of its ring at the middle of its arc.
QPointF pointInside(const PieChartItem* item)
{
    // The item must not be null, and the chart's centre is taken to be the scene origin. With a
    // radius of 40 and an offset of 20, for example, the points tried lie on a circle of radius
    // 50.
    const double radius = item->getRadius() + item->getRadiusOffsetFromParent() / 2;
    QList<QPointF> hits;
    // 720 steps of half a degree go round the circle once. The sine is negated because y grows
    // downwards in a scene, so the angles run anticlockwise.
    for (int step = 0; step < 720; ++step) {
        const double angle = qDegreesToRadians(step / 2.0);
        const QPointF point(radius * qCos(angle), -radius * qSin(angle));
        if (item->contains(item->mapFromScene(point)))
            hits << point;
    }
    // The middle hit keeps away from the slice's borders, where rounding could pick a neighbour.
    // Without a hit the result is the origin, which lies in the root slice, so a check on another
    // slice then fails.
    return hits.isEmpty() ? QPointF() : hits.at(hits.size() / 2);
}

// The scene gets the event directly, without a view, so this works while the window is hidden.
// sendEvent() returns after the event has been handled, so callers can check the result on the
// next line.
void sendMouse(
    Scene& scene, QEvent::Type type, const QPointF& point, Qt::MouseButton button = Qt::LeftButton)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(point);
    event.setButton(button);
    event.setButtons(button);
    QCoreApplication::sendEvent(&scene, &event);
}

void click(Scene& scene, const QPointF& point, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(scene, QEvent::GraphicsSceneMousePress, point, button);
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, point, button);
}

// Follows the order in which Qt reports a double click: the first press and release come before
// the double-click event, so the slice has been clicked once by the time that event arrives.
void doubleClick(Scene& scene, const QPointF& point, Qt::MouseButton button = Qt::LeftButton)
{
    click(scene, point, button);
    sendMouse(scene, QEvent::GraphicsSceneMouseDoubleClick, point, button);
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, point, button);
}

// An empty id means that there is no current row, or that it is not a BrowserItem; dynamic_cast
// gives null in both cases.
QString currentId(const Browser& browser)
{
    const auto* row = dynamic_cast<const BrowserItem*>(browser.currentItem());
    return row ? row->getId() : QString();
}

// The iterator walks parents before their children and also visits rows hidden under a collapsed
// parent, so the tree need not be expanded. The cast relies on the browser holding BrowserItem
// rows and nothing else.
QStringList rowIds(Browser& browser)
{
    QStringList ids;
    for (QTreeWidgetItemIterator row(&browser); *row; ++row)
        ids << static_cast<BrowserItem*>(*row)->getId();
    return ids;
}

// Gives null for an id that has no row, so callers that use the result pass ids the chart is known
// to show.
QTreeWidgetItem* rowOf(Browser& browser, const QString& id)
{
    for (QTreeWidgetItemIterator row(&browser); *row; ++row) {
        if (static_cast<BrowserItem*>(*row)->getId() == id)
            return *row;
    }
    return nullptr;
}

} // namespace

class TestChartScene : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void clickSelectsSlice();
    void clickWithAnyButtonSelects();
    void clickOnEmptySpaceClearsSelection();
    void doubleClickEntersSelectedSliceOnly();
    void selectionByIdEmitsNothing();

    void browserListsShownSlicesOnly();
    void browserIgnoresCaseInOrder();
    void browserSelectionById();
    void browserActivationEmitsId();

    void selectionMirrored();
    void emptyChartEmptiesAndDisables();
    void chartFromTheSceneItselfSurvives();
    void viewFitsChartWhenResized();

private:
    PieChartItem* makeChart() const;
    PieChartItem* slice(const QString& id) const;
    Scene& scene() { return *view_->getScene(); }

    QTemporaryDir dir_;
    QString fileName_;
    std::unique_ptr<View> view_;
    std::unique_ptr<Browser> browser_;
};

// Shown at 3 levels and 2 %: Life with Gamma, beta, Alpha and Alpha's child; "tiny" (1 %)
// and the fourth level are not.
void TestChartScene::initTestCase()
{
    QVERIFY(dir_.isValid());
    fileName_ = dir_.filePath(QStringLiteral("chart.ontology"));
    wz::test::writeChartOntology(fileName_,
        { { "life", "", 0, "Life" }, { "g", "life", 39, "Gamma" }, { "bt", "life", 30, "beta" },
            { "al", "life", 20, "Alpha" }, { "al1", "al", 9, "alpha one" },
            { "al11", "al1", 1, "too deep" }, { "tiny", "life", 1, "tiny" } });
}

void TestChartScene::init()
{
    view_ = std::make_unique<View>();
    view_->resize(300, 300);
    browser_ = std::make_unique<Browser>();
    // Both widgets get the same tree of slices. The scene owns the items once they are added to
    // it, so nothing here deletes root.
    PieChartItem* root = makeChart();
    view_->setPieChart(root);
    browser_->setPieChart(root);
}

PieChartItem* TestChartScene::makeChart() const
{
    // The ontology and the builder end with this method while the tree lives on in the scene, so
    // the returned items must not depend on either. The two limits are set before read(), which
    // applies them.
    const Qel::Ontology::Ontology ontology(fileName_);
    PieChartBuilder builder(ontology, Qel::Ontology::Reader::Position());
    builder.setMaxLevels(3);
    builder.setMinPercentage(2);
    builder.read();
    return builder.rootItem();
}

// Looks through the scene's flat list of items, which includes nested slices, and gives null for
// an id that is not shown. Pointers should be fetched again after a chart change, as old slices
// may be gone.
PieChartItem* TestChartScene::slice(const QString& id) const
{
    for (auto* item : wz::dynamicListCast<PieChartItem>(view_->getScene()->items())) {
        if (item->getId() == id)
            return item;
    }
    return nullptr;
}

void TestChartScene::clickSelectsSlice()
{
    QSignalSpy selected(&scene(), &Scene::signalSelectedItem);

    click(scene(), pointInside(slice("bt")));
    QCOMPARE(scene().getSelectedItem(), slice("bt"));
    QVERIFY(slice("bt")->isSelected());

    // "al1" is a child of "al", so this also shows that a click on a nested slice selects that
    // slice and not its parent. The slice selected before has to be released in the same step.
    click(scene(), pointInside(slice("al1")));
    QCOMPARE(scene().getSelectedItem(), slice("al1"));
    QVERIFY(slice("al1")->isSelected());
    QVERIFY(!slice("bt")->isSelected());

    QCOMPARE(selected.count(), 2);
    QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("bt"));
    QCOMPARE(selected.at(1).at(0).toString(), QStringLiteral("al1"));
}

void TestChartScene::clickWithAnyButtonSelects()
{
    click(scene(), pointInside(slice("g")), Qt::RightButton);
    QCOMPARE(scene().getSelectedItem(), slice("g"));
    // The origin lies in the middle of the chart, which is the root slice.
    click(scene(), QPointF(0, 0), Qt::MiddleButton);
    QCOMPARE(scene().getSelectedItem(), slice("life"));
}

void TestChartScene::clickOnEmptySpaceClearsSelection()
{
    click(scene(), pointInside(slice("g")));
    // The spy starts after the first click, so the single signal counted below is the one for
    // clearing. It carries an empty id.
    QSignalSpy selected(&scene(), &Scene::signalSelectedItem);

    click(scene(), QPointF(500, 500));
    QCOMPARE(scene().getSelectedItem(), nullptr);
    QVERIFY(!slice("g")->isSelected());
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toString(), QString());
}

void TestChartScene::doubleClickEntersSelectedSliceOnly()
{
    QSignalSpy entered(&scene(), &Scene::signalItemEntered);

    doubleClick(scene(), QPointF(500, 500));
    QCOMPARE(entered.count(), 0);
    // The right button still selects "al" through the press, as any button does, but does not
    // enter it. The count must therefore stay at 0 even though a slice is now selected.
    doubleClick(scene(), pointInside(slice("al")), Qt::RightButton);
    QCOMPARE(entered.count(), 0);

    doubleClick(scene(), pointInside(slice("al")));
    QCOMPARE(entered.count(), 1);
    QCOMPARE(scene().getSelectedItem(), slice("al"));
}

void TestChartScene::selectionByIdEmitsNothing()
{
    QSignalSpy selected(&scene(), &Scene::signalSelectedItem);

    scene().slotSelectItem(QStringLiteral("al1"));
    QCOMPARE(scene().getSelectedItem(), slice("al1"));
    QVERIFY(slice("al1")->isSelected());

    // "tiny" is in the ontology but below the 2 % limit, so no slice has that id. An unknown id
    // clears the selection instead of leaving the old slice selected, and an empty id does the
    // same.
    scene().slotSelectItem(QStringLiteral("tiny"));
    QCOMPARE(scene().getSelectedItem(), nullptr);
    QVERIFY(!slice("al1")->isSelected());

    scene().slotSelectItem(QStringLiteral("g"));
    scene().slotSelectItem(QString());
    QCOMPARE(scene().getSelectedItem(), nullptr);
    QCOMPARE(selected.count(), 0);
}

void TestChartScene::browserListsShownSlicesOnly()
{
    QCOMPARE(browser_->topLevelItemCount(), 1);
    QTreeWidgetItem* top = browser_->topLevelItem(0);
    QCOMPARE(top->text(0), QStringLiteral("Life"));
    QVERIFY(!top->isExpanded());
    // The ids are sorted here because the tree's own order depends on the sort direction, which is
    // not the subject of this test.
    QStringList ids = rowIds(*browser_);
    ids.sort();
    QCOMPARE(ids, (QStringList { "al", "al1", "bt", "g", "life" }));
    QCOMPARE(rowOf(*browser_, "al1")->parent(), rowOf(*browser_, "al"));
    QVERIFY(browser_->isEnabled());
    QCOMPARE(browser_->headerItem()->text(0), QStringLiteral("Node"));
    QCOMPARE(browser_->headerItem()->toolTip(0), QStringLiteral("Name of the node"));
}

// The toolkit starts with a descending sort indicator; a click on the header makes it
// ascending. Either way case is ignored.
void TestChartScene::browserIgnoresCaseInOrder()
{
    QTreeWidgetItem* top = browser_->topLevelItem(0);
    const auto names = [top] {
        QStringList texts;
        for (int i = 0; i < top->childCount(); ++i)
            texts << top->child(i)->text(0);
        return texts;
    };

    // "beta" in the middle is what proves the point. Compared by character code, capitals come
    // before small letters, and the descending order would be beta, Gamma, Alpha.
    QCOMPARE(names(), (QStringList { "Gamma", "beta", "Alpha" }));
    browser_->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(names(), (QStringList { "Alpha", "beta", "Gamma" }));
}

void TestChartScene::browserSelectionById()
{
    QSignalSpy selected(browser_.get(), &Browser::signalSelectedItem);

    browser_->slotSelectItem(QStringLiteral("al1"));
    QCOMPARE(currentId(*browser_), QStringLiteral("al1"));
    // "al11" lies below the three levels shown. Unlike the scene, the browser keeps its current
    // row when the id is unknown or empty.
    browser_->slotSelectItem(QStringLiteral("al11"));
    QCOMPARE(currentId(*browser_), QStringLiteral("al1"));
    browser_->slotSelectItem(QString());
    QCOMPARE(currentId(*browser_), QStringLiteral("al1"));
    QCOMPARE(selected.count(), 0);
}

void TestChartScene::browserActivationEmitsId()
{
    QSignalSpy selected(browser_.get(), &Browser::signalSelectedItem);

    // Emitting the tree's own signal stands in for the user activating the row.
    emit browser_->itemActivated(rowOf(*browser_, "bt"), 0);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("bt"));
    QCOMPARE(currentId(*browser_), QStringLiteral("bt"));

    // A row that is not a BrowserItem has no id to report, so the slot must check the type and
    // emit nothing.
    QTreeWidgetItem plain;
    browser_->slotItemSelected(&plain);
    QCOMPARE(selected.count(), 1);
}

// Wired as in the viewer window; neither slot emits, so there is no loop.
void TestChartScene::selectionMirrored()
{
    connect(browser_.get(), SIGNAL(signalSelectedItem(QString)), &scene(),
        SLOT(slotSelectItem(QString)));
    connect(&scene(), SIGNAL(signalSelectedItem(QString)), browser_.get(),
        SLOT(slotSelectItem(QString)));

    click(scene(), pointInside(slice("al1")));
    QCOMPARE(currentId(*browser_), QStringLiteral("al1"));

    emit browser_->itemActivated(rowOf(*browser_, "g"), 0);
    QCOMPARE(scene().getSelectedItem(), slice("g"));
    QVERIFY(slice("g")->isSelected());
    QVERIFY(!slice("al1")->isSelected());

    // The empty id reaches the browser too, which ignores it. After a click beside the chart the
    // two therefore differ: no slice is selected, but "g" stays the current row.
    click(scene(), QPointF(500, 500));
    QCOMPARE(scene().getSelectedItem(), nullptr);
    QCOMPARE(currentId(*browser_), QStringLiteral("g"));
}

void TestChartScene::emptyChartEmptiesAndDisables()
{
    QVERIFY(view_->isEnabled());
    QCOMPARE(scene().getRootItem(), slice("life"));

    view_->setPieChart(nullptr);
    browser_->setPieChart(nullptr);

    QVERIFY(!view_->isEnabled());
    QVERIFY(scene().items().isEmpty());
    QCOMPARE(scene().getRootItem(), nullptr);
    QCOMPARE(scene().getSelectedItem(), nullptr);
    QVERIFY(!browser_->isEnabled());
    QCOMPARE(browser_->topLevelItemCount(), 0);
    // A view and a browser that never had a chart start out disabled as well.
    QVERIFY(!View().isEnabled());
    QVERIFY(!Browser().isEnabled());
}

// Handing the scene a slice it already shows must not delete that slice while clearing.
void TestChartScene::chartFromTheSceneItselfSurvives()
{
    const int shown = scene().items().size();
    view_->setPieChart(scene().getRootItem());
    QCOMPARE(scene().items().size(), shown);
    QCOMPARE(scene().getRootItem()->getId(), QStringLiteral("life"));

    // "al" is taken out of the tree of "life" and becomes a root of its own; the rest of the old
    // chart goes. Two items remain, "al" and "al1".
    view_->setPieChart(slice("al"));
    QCOMPARE(scene().items().size(), 2);
    QCOMPARE(scene().getRootItem()->getId(), QStringLiteral("al"));
    QCOMPARE(slice("al")->parentItem(), nullptr);
    QCOMPARE(slice("al1")->parentItem(), slice("al"));
}

void TestChartScene::viewFitsChartWhenResized()
{
    // Until the window is exposed the viewport may not have its final size, so the first width is
    // measured after that.
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    const auto shownWidth
        = [this] { return view_->mapFromScene(scene().sceneRect()).boundingRect().width(); };
    const int fitted = shownWidth();
    QVERIFY(fitted > 0 && fitted <= view_->viewport()->width());

    view_->resize(600, 600);
    // The window side doubles, but borders do not grow with it, so a little less than twice the
    // width is accepted: 290 pixels must become more than 522. The resize may be handled later,
    // hence the repeated check.
    QTRY_VERIFY(shownWidth() > 1.8 * fitted);
    QVERIFY(shownWidth() <= view_->viewport()->width());
}

// The class with Q_OBJECT is defined in this .cpp file, so its moc file is included by hand below;
// without it the test would not link.
WZ_TEST_MAIN(TestChartScene)
#include "tst_ChartScene.moc"
