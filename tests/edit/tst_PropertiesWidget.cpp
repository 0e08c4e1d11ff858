// The property sheet in an active window over real ring slices: its form, its rows, and what
// an edit writes back as undo steps.

#include "edit/ColorEditWidget.h"
#include "edit/PropertiesWidget.h"
#include "edit/UndoManager.h"
#include "resources/Resources.h"
#include "tests/edit/SliceManager.h"
#include "tests/support/FormChild.h"
#include "tests/support/WidgetTestMain.h"

#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QLinearGradient>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace wz;
using edit::PropertiesWidget;
using edit::PropertyItem;
using edit::UndoManager;
using test::SliceManager;
using test::SliceWrapper;
using Id = PropertyItem::Id;

namespace {

// A leaf the sheet does not show.
class HiddenInteger : public test::PlainInteger {
public:
    using test::PlainInteger::PlainInteger;
    // Answering false here is what keeps the leaf out of the sheet, though it stays part of the
    // property tree.
    bool isWidgetAccessible() const override { return false; }
};

// An item, not over a chart item, with one shown leaf, one hidden leaf, and a group whose
// only leaf is hidden.
class PlainItem : public PropertyItem {
public:
    // Declares the tree in walk order. Closing the inner set before ending the properties keeps
    // "inner" below "group" instead of at the top level.
    PlainItem()
    {
        beginProperties()
            .prop<test::PlainInteger>(test::infoOf(QStringLiteral("shown")))
            .prop<HiddenInteger>(test::infoOf(QStringLiteral("hidden")))
            .openSet(test::infoOf(QStringLiteral("group")))
            .prop<HiddenInteger>(test::infoOf(QStringLiteral("inner")))
            .closeSet()
            .endProperties();
    }

    // Must agree with the id that PlainManager::getItem() answers to.
    Id getId() const override { return 1; }
    int getType() const override { return 9; }
};

// Holds the one plain item under id 1.
class PlainManager : public edit::ItemManager {
public:
    // Any other id gives null, which is how a manager says that there is no such item.
    std::shared_ptr<PropertyItem> getItem(Id id) override { return id == 1 ? item : nullptr; }
    std::shared_ptr<PropertyItem> createItem(int) override { return {}; }
    std::shared_ptr<PropertyItem> createItem(Id, int) override { return {}; }
    void deleteItem(Id) override { }

    std::shared_ptr<PlainItem> item = std::make_shared<PlainItem>();
};

// The names of the rows below `parent`, depth first, each child indented by a space.
QStringList rowNames(const QTreeWidgetItem& parent, const QString& indent = QString())
{
    QStringList names;
    for (int index = 0; index < parent.childCount(); ++index) {
        const QTreeWidgetItem& row = *parent.child(index);
        // Rows that are not expanded get a suffix. Expected lists without it therefore also check
        // that the rows are open: "shown" would otherwise read "shown (closed)".
        names << indent + row.text(0)
                + (row.isExpanded() ? QString() : QStringLiteral(" (closed)"));
        // One more space per level, so a row under "position" is listed as " x".
        names << rowNames(row, indent + QLatin1Char(' '));
    }
    return names;
}

// The first row below `parent` whose hidden path column holds the path.
QTreeWidgetItem* rowOf(const QTreeWidgetItem& parent, const QString& path)
{
    for (int index = 0; index < parent.childCount(); ++index) {
        QTreeWidgetItem* row = parent.child(index);
        // The tree has two columns, but a row can still carry text in column 2, which is not
        // displayed. The path is found there.
        if (row->text(2) == path)
            return row;
        // Looks below a row before going on to its next sibling.
        if (QTreeWidgetItem* found = rowOf(*row, path))
            return found;
    }
    return nullptr;
}

} // namespace

// Each test gets a new scene, manager, undo manager and sheet, with one slice whose count is 5.
// Edits go through the row widgets, and the results are read from the chart item and from the undo
// manager.
class PropertiesWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initResources(); }

    void init()
    {
        scene = std::make_unique<QGraphicsScene>();
        manager = std::make_unique<SliceManager>(*scene);
        undo = std::make_unique<UndoManager>(*manager);
        // Each object is built over the one before it: the manager over the scene, the undo
        // manager over the manager, the sheet over the undo manager.
        sheet = std::make_unique<PropertiesWidget>(*undo);
        sheet->show();
        // Keyboard focus needs an active window, and the tests that type into a field or move the
        // focus rely on it.
        QVERIFY(QTest::qWaitForWindowActive(sheet.get()));
        // The slice and its count are set up without going through the undo manager, so a test
        // starts with nothing to undo.
        id = manager->createItem(SliceWrapper::TypeId)->getId();
        manager->chartItem(id).setCount(5);
    }

    void cleanup()
    {
        // Tears down in the reverse of the order in init(), so that no object outlives one it
        // refers to.
        sheet.reset();
        undo.reset();
        manager.reset();
        scene.reset();
    }

    void formHasTwoHeadersAndStartsEmpty()
    {
        QTreeWidget* tree = treeWidget();
        QCOMPARE(tree->columnCount(), 2);
        QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Property"));
        QCOMPARE(tree->headerItem()->text(1), QStringLiteral("Value"));
        QCOMPARE(tree->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(sheet->size(), QSize(339, 548));
        // A slice exists at this point, but nothing is selected, so the sheet is disabled and has
        // no rows.
        QVERIFY(!sheet->isEnabled());
        QCOMPARE(tree->topLevelItemCount(), 0);
    }

    void unknownIdEmptiesTheSheet_data()
    {
        QTest::addColumn<Id>("unknown");
        QTest::newRow("0") << Id(0);
        QTest::newRow("unknown id") << Id(99);
    }

    void unknownIdEmptiesTheSheet()
    {
        QFETCH(Id, unknown);
        // Selects the real item first; otherwise an empty sheet would prove nothing about the
        // unknown id.
        sheet->slotSetSelection(id);
        QVERIFY(sheet->isEnabled());
        sheet->slotSetSelection(unknown);
        QVERIFY(!sheet->isEnabled());
        QCOMPARE(treeWidget()->topLevelItemCount(), 0);
    }

    void rowsFollowTheProperties()
    {
        sheet->slotSetSelection(id);
        const QStringList names = rowNames(*treeWidget()->invisibleRootItem());
        // Only the first four rows are fixed here. The indented names show that x and y are
        // children of position, while rotation is at the top level again.
        QCOMPARE(names.mid(0, 4), QStringList({ "position", " x", " y", "rotation" }));
        QVERIFY(!names.contains(QStringLiteral("order")));
        QVERIFY(names.contains(QStringLiteral("count")));
        // The leading space means that the colour row lies one level down, inside a group.
        QVERIFY(names.contains(QStringLiteral(" color")));
        QCOMPARE(treeWidget()->topLevelItem(0)->child(0)->text(2), QStringLiteral("position.x"));
    }

    void inaccessibleLeavesHaveNoRow()
    {
        // Uses a small manager of its own, because the slice does not offer a group whose leaves
        // are all hidden.
        PlainManager plain;
        UndoManager plainUndo(plain);
        PropertiesWidget plainSheet(plainUndo);
        plainSheet.slotSetSelection(1);
        // The hidden leaves are gone, but the group keeps its row even though nothing is left in
        // it.
        QCOMPARE(
            rowNames(*test::formChild<QTreeWidget>(plainSheet, "treeWidget")->invisibleRootItem()),
            QStringList({ "shown", "group" }));
    }

    void committedEditIsOneStep()
    {
        sheet->slotSetSelection(id);
        QSignalSpy applied(sheet.get(), &PropertiesWidget::signalChangeApplied);
        auto* count = widgetOf<QSpinBox>(QStringLiteral("count"));
        // The field must really have the focus before keys are sent, and focus may arrive late, so
        // the next line waits for it.
        count->setFocus();
        QTRY_VERIFY(count->hasFocus());
        // Selects the old 5 so that typing replaces it; without this the digit would be added to
        // it.
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("9"));
        QTest::keyClick(count, Qt::Key_Return);
        // Return commits exactly once.
        QCOMPARE(applied.count(), 1);
        QCOMPARE(manager->chartItem(id).getCount(), 9);
        QVERIFY(undo->hasChanged());
        undo->undo();
        QCOMPARE(manager->chartItem(id).getCount(), 5);
        // A single undo brings back 5 and leaves nothing more to undo, so the edit was one step.
        QVERIFY(!undo->hasChanged());
    }

    void commitWithoutChangeIsNoStep()
    {
        sheet->slotSetSelection(id);
        QSignalSpy applied(sheet.get(), &PropertiesWidget::signalChangeApplied);
        auto* count = widgetOf<QSpinBox>(QStringLiteral("count"));
        count->setFocus();
        QTRY_VERIFY(count->hasFocus());
        // Commits the field with its value untouched. The signal is still sent, but no undo step
        // may come of it.
        QTest::keyClick(count, Qt::Key_Return);
        QCOMPARE(applied.count(), 1);
        QVERIFY(!undo->hasChanged());
    }

    void deletedItemEmptiesTheSheet()
    {
        sheet->slotSetSelection(id);
        manager->deleteItem(id);
        // The item was deleted directly in the manager, so the sheet is told to look again and
        // finds no item for its id.
        sheet->slotUpdate();
        QVERIFY(!sheet->isEnabled());
        QCOMPARE(treeWidget()->topLevelItemCount(), 0);
    }

    // Values the widgets cannot show stay as they are when another field is edited.
    void editWritesOnlyTheEditedValue()
    {
        auto& slice = manager->chartItem(id);
        // The values set from here on are awkward to pass through a widget: five decimals in the
        // radius, a font family that is not installed at 13.5 points, and a gradient as pen.
        // Writing back all rows after an edit would risk altering them.
        slice.setRotation(270.0);
        manager->getItem(id)->setPropertyValue(QStringLiteral("radius"), 12.34567);
        graphics::DrawableText text = slice.getText();
        QFont font(QStringLiteral("No Such Family Installed"));
        font.setPointSizeF(13.5);
        text.setFont(font);
        slice.setText(text);
        QLinearGradient gradient(0, 0, 10, 10);
        gradient.setColorAt(0, Qt::red);
        gradient.setColorAt(1, Qt::blue);
        slice.setPen(QPen(QBrush(gradient), 2));
        // Kept for the comparison after the undo.
        const QColor fill = slice.getBrush().color();

        sheet->slotSetSelection(id);
        auto* rotation = widgetOf<QDoubleSpinBox>(QStringLiteral("rotation"));
        auto* color = widgetOf<edit::ColorEditWidget>(QStringLiteral("fill.color"));
        rotation->setFocus();
        QTRY_VERIFY(rotation->hasFocus());
        // Takes the focus away from the rotation field. A spin box finishes editing when it loses
        // focus, so this is a commit without any typing, and it must neither make a step nor
        // change the 270 degrees.
        color->setFocus();
        QTRY_VERIFY(!rotation->hasFocus());
        QVERIFY(!undo->hasChanged());
        QCOMPARE(slice.rotation(), 270.0);

        // The colour editor reports the end of editing from its setter, so this call acts as a
        // complete user edit.
        color->setColor(Qt::green);
        QCOMPARE(slice.getBrush().color(), QColor(Qt::green));
        QCOMPARE(slice.rotation(), 270.0);
        QCOMPARE(
            manager->getItem(id)->getPropertyValue(QStringLiteral("radius")).toDouble(), 12.34567);
        QCOMPARE(slice.getText().getFont(), font);
        // A pen rebuilt from its colour, width and style would have lost the gradient.
        QCOMPARE(slice.getPen().brush().style(), Qt::LinearGradientPattern);
        // One undo restores the fill and empties the history, so the colour edit was recorded as
        // one step.
        undo->undo();
        QVERIFY(!undo->hasChanged());
        QCOMPARE(slice.getBrush().color(), fill);
    }

    void changeAndBackAreTwoSteps()
    {
        const QColor fill = manager->chartItem(id).getBrush().color();
        sheet->slotSetSelection(id);
        auto* color = widgetOf<edit::ColorEditWidget>(QStringLiteral("fill.color"));
        color->setColor(Qt::green);
        // Returns to the first colour through the same widget, so the row has to survive the edit
        // before. The two edits must neither cancel out nor merge.
        color->setColor(fill);
        QCOMPARE(manager->chartItem(id).getBrush().color(), fill);
        // The first undo takes back only the return to the old colour, so the slice is green again
        // and one step is left.
        undo->undo();
        QCOMPARE(manager->chartItem(id).getBrush().color(), QColor(Qt::green));
        QVERIFY(undo->hasChanged());
        undo->undo();
        QCOMPARE(manager->chartItem(id).getBrush().color(), fill);
    }

    // An edit left unfinished when the rows are rebuilt, or when the item goes away, reaches
    // nothing.
    void unfinishedEditIsDroppedOnRebuild_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("item kept") << false;
        QTest::newRow("item deleted") << true;
    }

    void unfinishedEditIsDroppedOnRebuild()
    {
        QFETCH(bool, deleted);
        sheet->slotSetSelection(id);
        QSignalSpy applied(sheet.get(), &PropertiesWidget::signalChangeApplied);
        auto* count = widgetOf<QSpinBox>(QStringLiteral("count"));
        count->setFocus();
        QTRY_VERIFY(count->hasFocus());
        count->selectAll();
        // There is no Return after the digit, so the 8 stands in the field without being
        // committed.
        QTest::keyClicks(count, QStringLiteral("8"));
        if (deleted)
            manager->deleteItem(id);
        // Rebuilding removes the field while it has the focus and holds the typed 8. Losing it
        // must not count as a commit.
        sheet->slotUpdate();
        QCOMPARE(applied.count(), 0);
        QVERIFY(!undo->hasChanged());
        QCOMPARE(sheet->isEnabled(), !deleted);
        // The chart item can be asked only if it was not deleted.
        if (!deleted)
            QCOMPARE(manager->chartItem(id).getCount(), 5);
    }

private:
    QTreeWidget* treeWidget() { return test::formChild<QTreeWidget>(*sheet, "treeWidget"); }

    // The edit widget in the row of that path.
    template <class Widget> Widget* widgetOf(const QString& path)
    {
        // Rows are looked up at the time of the call. A pointer obtained from here must not be
        // used after the rows have been rebuilt.
        QTreeWidgetItem* row = rowOf(*treeWidget()->invisibleRootItem(), path);
        // The macros QVERIFY and QCOMPARE return without a value and cannot be used in a function
        // that returns a pointer, so a missing row ends the program with a message instead.
        if (!row)
            qFatal("no row for %s", qPrintable(path));
        // The edit widgets sit in the value column. The cast gives null both for a row without a
        // widget and for one of another kind.
        auto* widget = qobject_cast<Widget*>(treeWidget()->itemWidget(row, 1));
        if (!widget)
            qFatal("no widget of the expected kind for %s", qPrintable(path));
        return widget;
    }

    // The members are declared in the order they depend on each other, so their destruction also
    // runs from the sheet back to the scene.
    std::unique_ptr<QGraphicsScene> scene;
    std::unique_ptr<SliceManager> manager;
    std::unique_ptr<UndoManager> undo;
    std::unique_ptr<PropertiesWidget> sheet;
    // The slice made by init(); 0 is an id the manager does not know.
    Id id = 0;
};

WZ_TEST_MAIN(PropertiesWidgetTest)
#include "tst_PropertiesWidget.moc"
