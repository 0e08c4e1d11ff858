// Compound properties over real chart items: their parts in order, the option tables, the
// independence of the parts and the mapping between toolkit values and the ids shown.

#include "edit/PropertyAnchor.h"
#include "edit/PropertyCustomShapeItemBrush.h"
#include "edit/PropertyCustomTraceItemPen.h"
#include "edit/PropertyPositionOffsetFromParent.h"
#include "graphics/LineItem.h"
#include "graphics/PieChartTextItem.h"
#include "graphics/RectTextItem.h"
#include "graphics/SubSpaceItem.h"
#include "tests/edit/PlainProperties.h"
#include "tests/edit/SliceWrapper.h"
#include "tests/support/WidgetTestMain.h"

#include <QComboBox>
#include <QGraphicsScene>
#include <QLinearGradient>
#include <QtTest>

#include <memory>

using namespace wz;
using edit::PropertySet;

namespace {

// One option list: the entry at an index in texts belongs to the value at the same index in
// toolkitValues, so both lists must have the same length and order.
struct OptionTable {
    QStringList texts;
    QVector<int> toolkitValues;
};

// Every option table with the toolkit value each entry stands for.
const QMap<QString, OptionTable> optionTables = {
    { QStringLiteral("fill.style"),
        { { "No Pattern", "Solid Pattern", "Dense 1 Pattern", "Dense 2 Pattern", "Dense 3 Pattern",
              "Dense 4 Pattern", "Dense 5 Pattern", "Dense 6 Pattern", "Dense 7 Pattern",
              "Horizontal Pattern", "Vertical Pattern", "Cross Pattern",
              "Backward Diagonal Pattern", "Forward Diagonal Pattern",
              "Diagonal Crossing Pattern" },
            { Qt::NoBrush, Qt::SolidPattern, Qt::Dense1Pattern, Qt::Dense2Pattern,
                Qt::Dense3Pattern, Qt::Dense4Pattern, Qt::Dense5Pattern, Qt::Dense6Pattern,
                Qt::Dense7Pattern, Qt::HorPattern, Qt::VerPattern, Qt::CrossPattern,
                Qt::BDiagPattern, Qt::FDiagPattern, Qt::DiagCrossPattern } } },
    { QStringLiteral("border.style"),
        { { "No Line", "Solid Line", "Dash Line", "Dot Line", "Dash Dot Line",
              "Dash Dot Dot Line" },
            { Qt::NoPen, Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                Qt::DashDotDotLine } } },
    { QStringLiteral("anchor.horizontal"),
        { { "Left", "Center", "Right" },
            { graphics::AnchorItem::LEFT, graphics::AnchorItem::HCENTER,
                graphics::AnchorItem::RIGHT } } },
    { QStringLiteral("anchor.vertical"),
        { { "Top", "Center", "Bottom" },
            { graphics::AnchorItem::TOP, graphics::AnchorItem::VCENTER,
                graphics::AnchorItem::BOTTOM } } },
};

// "path|name|label" of every set start and leaf, in walk order.
QStringList describe(const PropertySet& set)
{
    QStringList entries;
    // The walk also stops at the end of each set. Those stops are skipped, so a set appears once,
    // at its start, ahead of its parts.
    for (auto walk = set.getProperties(); !walk.atEnd(); ++walk) {
        if (walk.atSetEnd())
            continue;
        const auto& info = walk.current->info;
        // Name and label can differ from the last part of the path: the pen of a text gives
        // "text.pen|border|border".
        entries << info.path + '|' + info.name + '|' + info.label;
    }
    return entries;
}

} // namespace

// Builds one property tree over four chart items for each test, then writes through the tree and
// reads the items, or the other way round. The five top-level paths are fill, border, position,
// text and anchor; fill and anchor share the same rectangle.
class CompoundPropertiesTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        scene = std::make_unique<QGraphicsScene>();
        rect = new graphics::RectTextItem;
        line = new graphics::LineItem;
        subSpace = new graphics::SubSpaceItem;
        slice = new graphics::PieChartTextItem;
        // The casts give the list a single element type. addItem() hands ownership to the scene,
        // so the raw pointers are never deleted here.
        for (QGraphicsItem* item :
            { static_cast<QGraphicsItem*>(rect), static_cast<QGraphicsItem*>(line),
                static_cast<QGraphicsItem*>(subSpace), static_cast<QGraphicsItem*>(slice) })
            scene->addItem(item);
        // The properties are bound to the items by reference, so the items must exist before the
        // tree and outlive it.
        root = std::make_unique<PropertySet>();
        root->beginProperties()
            .prop<edit::PropertyCustomShapeItemBrush>(test::infoOf(QStringLiteral("fill")), *rect)
            .prop<edit::PropertyCustomTraceItemPen>(test::infoOf(QStringLiteral("border")), *line)
            .prop<edit::PropertyPositionOffsetFromParent>(
                test::infoOf(QStringLiteral("position")), *subSpace)
            .prop<test::SliceWrapper::Label>(test::infoOf(QStringLiteral("text")), *slice)
            .prop<edit::PropertyAnchor>(test::infoOf(QStringLiteral("anchor")), *rect)
            .endProperties();
    }

    void cleanup()
    {
        // The tree goes first because its properties refer to items that are destroyed along with
        // the scene.
        root.reset();
        scene.reset();
    }

    // Each row names one compound property and the complete list of entries expected from walking
    // it, the compound itself included.
    void parts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("brush") << "fill"
                               << QStringList { "fill|fill|fill", "fill.color|color|color",
                                      "fill.style|style|style" };
        QTest::newRow("pen") << "border"
                             << QStringList { "border|border|border", "border.color|color|color",
                                    "border.width|width|width", "border.style|style|style" };
        QTest::newRow("point") << "position"
                               << QStringList { "position|position|position",
                                      "position.x|x|x coordinate", "position.y|y|y coordinate" };
        // The deepest case: the text holds a pen and a brush that are compounds themselves, so
        // their parts have paths of three segments.
        QTest::newRow("drawable text")
            << "text"
            << QStringList { "text|text|text", "text.text|text|text", "text.font|font|font",
                   "text.pen|border|border", "text.pen.color|color|color",
                   "text.pen.width|width|width", "text.pen.style|style|style",
                   "text.brush|fill|fill", "text.brush.color|color|color",
                   "text.brush.style|style|style" };
        QTest::newRow("anchor") << "anchor"
                                << QStringList { "anchor|anchor|anchor",
                                       "anchor.horizontal|horizontal|horizontal anchor",
                                       "anchor.vertical|vertical|vertical anchor" };
    }

    void parts()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, expected);
        // Walking a set yields what is inside it, not the set itself. Putting the compound into a
        // holder makes its own entry appear first in the list.
        PropertySet holder;
        holder.push_back(root->findProperty(path));
        QCOMPARE(describe(holder), expected);
    }

    void optionTable_data()
    {
        QTest::addColumn<QString>("path");
        // The rows come from the map, so a table added there is tested without a change here. The
        // key is both the row name and the property path.
        for (auto table = optionTables.cbegin(); table != optionTables.cend(); ++table)
            QTest::newRow(qPrintable(table.key())) << table.key();
    }

    // Options travel as ids, so each id must be the toolkit value its text names.
    void optionTable()
    {
        QFETCH(QString, path);
        // The cast gives null when the leaf is missing or is no option property, and the check
        // below then stops the test before it is used.
        const auto option
            = std::dynamic_pointer_cast<edit::PropertyOption>(root->findBasicProperty(path));
        QVERIFY(option);
        const OptionTable& table = optionTables.value(path);
        // createWidget() returns a widget without a parent, so the test has to own it.
        std::unique_ptr<QWidget> widget(option->createWidget());
        auto* box = qobject_cast<QComboBox*>(widget.get());
        QVERIFY(box);
        QStringList shown;
        for (int index = 0; index < box->count(); ++index)
            shown << box->itemText(index);
        // Compares whole lists, so a missing, extra or reordered entry fails before the ids are
        // looked at.
        QCOMPARE(shown, table.texts);
        // Looks up by text, not by position. For "Cross Pattern" at index 11 the id must be
        // Qt::CrossPattern.
        for (int index = 0; index < table.texts.size(); ++index)
            QCOMPARE(option->getIdByName(table.texts.at(index)), table.toolkitValues.at(index));
    }

    // Writes one nested leaf and checks that the sibling parts of the same text come through
    // unchanged.
    void partsAreIndependent()
    {
        // The font, brush and text are set to distinctive values, so a part that was reset to its
        // default on the way would be noticed.
        graphics::DrawableText label(QStringLiteral("Bacteria"));
        label.setFont(QFont(QStringLiteral("Sans"), 17));
        label.setBrush(QBrush(Qt::darkGreen, Qt::Dense3Pattern));
        slice->setText(label);
        // The concrete type is needed for its write counter. findProperty() gives a shared pointer
        // and the tree keeps the property alive, so the raw pointer stays usable during the test.
        auto* text = dynamic_cast<test::SliceWrapper::Label*>(root->findProperty("text").get());
        QVERIFY(text);

        root->setPropertyValue(QStringLiteral("text.pen.width"), 4);

        // The leaf lies two levels below the text, but the change must reach the item as a single
        // write of the whole text.
        QCOMPARE(text->writes, 1);
        const graphics::DrawableText written = slice->getText();
        QCOMPARE(written.getPen().width(), 4);
        QCOMPARE(written.getText(), label.getText());
        QCOMPARE(written.getFont(), label.getFont());
        QCOMPARE(written.getBrush(), label.getBrush());
    }

    // A gradient brush has a style that is not in the option table, so it reads as 0, the id of
    // "No Pattern".
    void gradientBrushReadsAsNoPattern()
    {
        QLinearGradient gradient(0, 0, 10, 10);
        gradient.setColorAt(0, Qt::red);
        gradient.setColorAt(1, Qt::blue);
        rect->setBrush(QBrush(gradient));
        QCOMPARE(root->getPropertyValue("fill.style").toInt(), 0);

        // Writes the same 0 that was just read. It still has to take effect: the gradient is
        // replaced, not kept because the value looks unchanged.
        root->setPropertyValue(QStringLiteral("fill.style"), 0);
        QCOMPARE(rect->getBrush().style(), Qt::NoBrush);
    }

    void styleOutsideTable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("brush 99") << "fill.style";
        QTest::newRow("pen 99") << "border.style";
    }

    // A style id that no entry has, here 99, is stored as "no pattern" or "no line" instead of
    // being ignored. Anchors behave differently, see anchorOutsideTableChangesNothing().
    void styleOutsideTable()
    {
        QFETCH(QString, path);
        // Both items start with a style other than none, so the write shows on one of them and the
        // other proves it was left alone.
        rect->setBrush(QBrush(Qt::red, Qt::CrossPattern));
        line->setPen(QPen(Qt::blue, 2, Qt::DotLine));
        root->setPropertyValue(path, 99);
        // For the path "fill.style" the brush must fall to Qt::NoBrush while the pen stays
        // Qt::DotLine; for "border.style" it is the reverse.
        QCOMPARE(rect->getBrush().style(), path == "fill.style" ? Qt::NoBrush : Qt::CrossPattern);
        QCOMPARE(line->getPen().style(), path == "border.style" ? Qt::NoPen : Qt::DotLine);
        QCOMPARE(root->getPropertyValue(path).toInt(), 0);
    }

    void customDashReadsAsNoLine()
    {
        QPen pen(Qt::blue, 2);
        // Setting a dash pattern switches the pen to Qt::CustomDashLine, which has no entry in the
        // table. The check below makes sure of that before the property is read.
        pen.setDashPattern({ 3, 1, 1, 1 });
        line->setPen(pen);
        QCOMPARE(line->getPen().style(), Qt::CustomDashLine);
        QCOMPARE(root->getPropertyValue("border.style").toInt(), 0);
    }

    // Writing a colour must not switch on a pattern: the brush stays empty but remembers the new
    // colour.
    void colourKeepsNoBrush()
    {
        rect->setBrush(Qt::NoBrush);
        // The string is in the order alpha, red, green, blue: 80 hexadecimal is alpha 128 and ff
        // is red 255, which gives QColor(255, 0, 0, 128).
        root->setPropertyValue(QStringLiteral("fill.color"), QStringLiteral("#80ff0000"));
        QCOMPARE(rect->getBrush().style(), Qt::NoBrush);
        QCOMPARE(rect->getBrush().color(), QColor(255, 0, 0, 128));
    }

    // Widths are held between 0 and 32767. The rows sit on both sides of the upper limit, 32767
    // and 32768, and one value is too large for a 32-bit int.
    void penWidthIsClamped_data()
    {
        QTest::addColumn<qint64>("written");
        QTest::addColumn<int>("width");
        QTest::newRow("negative") << qint64(-3) << 0;
        QTest::newRow("ordinary") << qint64(7) << 7;
        QTest::newRow("widest") << qint64(32767) << 32767;
        QTest::newRow("beyond the widest") << qint64(32768) << 32767;
        QTest::newRow("beyond int") << qint64(5000000000) << 32767;
    }

    // Never a pen the toolkit warns about.
    void penWidthIsClamped()
    {
        QFETCH(qint64, written);
        QFETCH(int, width);
        // The value goes in as JSON because a JSON number can carry 5000000000, which would not
        // survive as an int argument.
        root->findBasicProperty(QStringLiteral("border.width"))->setJsonValue(QJsonValue(written));
        QCOMPARE(line->getPen().width(), width);
    }

    void anchorReads_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("left") << 0 << "Left";
        QTest::newRow("center") << 1 << "Center";
        QTest::newRow("right") << 2 << "Right";
        // 5 is no horizontal anchor. It is shown as "Center", not as the first entry of the list.
        QTest::newRow("5") << 5 << "Center";
    }

    void anchorReads()
    {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        // The cast puts the number into the item even when no enumerator has it, which the last
        // row needs.
        rect->setHorizontalAnchor(static_cast<graphics::AnchorItem::HorizontalAnchor>(stored));
        const auto option = std::dynamic_pointer_cast<edit::PropertyOption>(
            root->findBasicProperty(QStringLiteral("anchor.horizontal")));
        // A fresh widget is created after the item was changed, so its current text reflects the
        // stored anchor.
        std::unique_ptr<QWidget> widget(option->createWidget());
        QCOMPARE(qobject_cast<QComboBox*>(widget.get())->currentText(), shown);
    }

    // One value above the table and one below it.
    void anchorOutsideTableChangesNothing_data()
    {
        QTest::addColumn<int>("written");
        QTest::newRow("7") << 7;
        QTest::newRow("-1") << -1;
    }

    void anchorOutsideTableChangesNothing()
    {
        QFETCH(int, written);
        // Start from the last entry of each table, so that falling back to the first entry or to
        // the centre would be visible.
        rect->setHorizontalAnchor(graphics::AnchorItem::RIGHT);
        rect->setVerticalAnchor(graphics::AnchorItem::BOTTOM);
        root->setPropertyValue(QStringLiteral("anchor.horizontal"), written);
        root->setPropertyValue(QStringLiteral("anchor.vertical"), written);
        QCOMPARE(rect->getHorizontalAnchor(), graphics::AnchorItem::RIGHT);
        QCOMPARE(rect->getVerticalAnchor(), graphics::AnchorItem::BOTTOM);
        // A valid id is still accepted after the refused ones, so the checks above do not pass
        // merely because writing has no effect.
        root->setPropertyValue(QStringLiteral("anchor.vertical"), 0);
        QCOMPARE(rect->getVerticalAnchor(), graphics::AnchorItem::TOP);
    }

private:
    // Declared before the tree, so that the tree is destroyed first even without cleanup().
    std::unique_ptr<QGraphicsScene> scene;
    std::unique_ptr<PropertySet> root;
    // This and the three pointers below belong to the scene. They are valid from init() until
    // cleanup() and are set anew for each test.
    graphics::RectTextItem* rect = nullptr;
    graphics::LineItem* line = nullptr;
    graphics::SubSpaceItem* subSpace = nullptr;
    graphics::PieChartTextItem* slice = nullptr;
};

WZ_TEST_MAIN(CompoundPropertiesTest)
#include "tst_CompoundProperties.moc"
