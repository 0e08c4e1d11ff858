/*
 * Checks how a tree is coloured level by level, together with the colour arithmetic, the cyclic
 * ranges and the counting of levels. Small trees are built from Node, wrapped in Adapter and
 * handed to paintTree or paintTreeColors, and the tests then read the colours straight from the
 * nodes. A node starts gray, so gray after painting means that it was left alone. The last test
 * runs the same painting over real graphics items through ItemTreeAdapter.
 */
#include "graphics/ArcTextItem.h"
#include "graphics/Color.h"
#include "graphics/CyclicRange.h"
#include "graphics/ItemTreeAdapter.h"
#include "graphics/PaintTree.h"
#include "graphics/PieChartTextItem.h"
#include "tests/support/WidgetTestMain.h"

#include <QTest>

#include <memory>
#include <vector>

using wz::CyclicRange;
using wz::graphics::Color;
namespace operation = wz::graphics::operation;

namespace {

// Children are held by unique_ptr, so the address of a node stays valid while its parent's vector
// grows; the tests keep such raw pointers.
struct Node {
    QColor color { Qt::gray };
    std::vector<std::unique_ptr<Node>> children;

    Node* add()
    {
        children.push_back(std::make_unique<Node>());
        return children.back().get();
    }
};

// A light handle that can be copied freely because it doesn't own its node; the node has to
// outlive it. Painting through a copy changes the same node.
class Adapter {
public:
    explicit Adapter(Node* node)
        : node_(node)
    {
    }
    std::vector<Adapter> children() const
    {
        std::vector<Adapter> result;
        for (const auto& child : node_->children)
            result.emplace_back(child.get());
        return result;
    }
    int getLevels() const { return wz::maxLevels(*this); }
    void setColor(const QColor& color) { node_->color = color; }

private:
    Node* node_;
};

// A chain of the given number of nodes, each with one extra leaf beside the next link.
std::vector<Node*> chain(Node& top, int length)
{
    std::vector<Node*> links { &top };
    for (int i = 1; i < length; ++i) {
        // The leaf goes in first, so children.front() is the leaf and the next link is at the
        // back. The top counts as a link: a length of 4 adds three links, and links[i] lies i
        // levels below the top.
        links.back()->add();
        links.push_back(links.back()->add());
    }
    return links;
}

QColor rgb(double red, double green, double blue)
{
    QColor color;
    color.setRgbF(red, green, blue);
    return color;
}

QColor hsl(double hue, double lightness)
{
    // The result keeps the HSL spec, and QColor's equality also compares the spec. A value that
    // must equal a painted colour therefore goes through Color and toQColor() first.
    QColor color;
    color.setHslF(hue, 1.0, lightness, 1.0);
    return color;
}

} // namespace

class PaintTreeTest : public QObject {
    Q_OBJECT

private slots:
    void colorArithmetic()
    {
        const Color a(0.5, 0.25, 1);
        const Color b(0.25, 0.5, 0.5);
        // Components may leave 0..1 here: blue gives 1 + 0.5 = 1.5 and 0.5 - 1 = -0.5. Clamping
        // waits until toQColor().
        const Color sum = a + b;
        const Color difference = b - a;
        const Color part = a / 4;
        QCOMPARE(sum.getRed(), 0.75);
        QCOMPARE(sum.getBlue(), 1.5);
        QCOMPARE(difference.getRed(), -0.25);
        QCOMPARE(difference.getBlue(), -0.5);
        QCOMPARE(part.getGreen(), 0.0625);
    }

    void colorFromQColorDropsAlphaAndConverts()
    {
        QColor translucent = rgb(0.2, 0.4, 0.6);
        translucent.setAlphaF(0.3);
        const Color color(translucent);
        QCOMPARE(color.getRed(), translucent.redF());
        QCOMPARE(color.toQColor().alphaF(), 1.0);
        const Color fromHsl(hsl(0.5, 0.5));
        QCOMPARE(fromHsl.getRed(), 0.0);
        QCOMPARE(fromHsl.getGreen(), 1.0);
        QCOMPARE(fromHsl.getBlue(), 1.0);
    }

    // Rounding carries the last step just outside 0..1, where QColor no longer holds a plain
    // RGB colour.
    void toQColorClamps_data()
    {
        QTest::addColumn<double>("component");
        QTest::addColumn<double>("expected");
        QTest::newRow("just above 1") << 1.0000000000000002 << 1.0;
        QTest::newRow("far above 1") << 2.0 << 1.0;
        QTest::newRow("just below 0") << -1e-16 << 0.0;
        QTest::newRow("inside") << 0.25 << 0.25;
    }

    void toQColorClamps()
    {
        QFETCH(double, component);
        QFETCH(double, expected);
        const QColor color = Color(component, component, 0.5).toQColor();
        QCOMPARE(color.spec(), QColor::Rgb);
        QCOMPARE(color.rgba64(), rgb(expected, expected, 0.5).rgba64());
    }

    void cyclicRange()
    {
        // A value above 1 loses one whole turn, so 2.5 becomes 1.5 and not 0.5. Exactly 1 stays 1,
        // and -0.5 stays negative.
        QCOMPARE(CyclicRange::normalize(2.5), 1.5);
        QCOMPARE(CyclicRange::normalize(1), 1.0);
        QCOMPARE(CyclicRange::normalize(-0.5), -0.5);
        CyclicRange whole;
        QCOMPARE(whole.getStart(), 0.0);
        QCOMPARE(whole.getLength(), 1.0);
        const CyclicRange quarter = whole / 4;
        QCOMPARE(quarter.getLength(), 0.25);
        QCOMPARE(CyclicRange(1.5, 0.1).getStart(), 0.5);
        CyclicRange range(0.75, 0.5);
        QCOMPARE(range.getCenter(), 1.0);
        // Moves the range on by its own length: 0.75 + 0.5 = 1.25, which wraps to 0.25. Repeating
        // this lays equal parts side by side.
        ++range;
        QCOMPARE(range.getStart(), 0.25);
        QCOMPARE(range.getLength(), 0.5);
    }

    void maxLevels()
    {
        Node leaf;
        QCOMPARE(wz::maxLevels(Adapter(&leaf)), 1);
        Node top;
        chain(top, 4);
        top.add();
        QCOMPARE(wz::maxLevels(Adapter(&top)), 4);
    }

    void gradientLevels()
    {
        Node top;
        const auto links = chain(top, 5);
        // Three levels mean two steps from red to white, so green and blue run 0, 0.5, 1. The
        // nodes on the fourth and fifth level lie past the end and keep their gray.
        operation::paintTree(Adapter(&top), QColor(Qt::red), QColor(Qt::white), 3);
        QCOMPARE(links[0]->color, rgb(1, 0, 0));
        QCOMPARE(links[1]->color, rgb(1, 0.5, 0.5));
        QCOMPARE(links[0]->children.front()->color, links[1]->color);
        QCOMPARE(links[2]->color, rgb(1, 1, 1));
        QCOMPARE(links[3]->color, QColor(Qt::gray));
        QCOMPARE(links[4]->color, QColor(Qt::gray));
    }

    void oneLevelPaintsOnlyTheTop()
    {
        Node top;
        Node* child = top.add();
        operation::paintTree(Adapter(&top), QColor(Qt::blue), QColor(Qt::white), 1);
        QCOMPARE(top.color, QColor(Qt::blue));
        QCOMPARE(child->color, QColor(Qt::gray));
        Node leaf;
        // Without a level count the depth of the tree is used. A lone leaf has depth 1, so there
        // is no step to take and it gets the begin colour.
        operation::paintTree(Adapter(&leaf), QColor(Qt::green), QColor(Qt::white));
        QCOMPARE(leaf.color, rgb(0, 1, 0));
    }

    void automaticLevelsEndAtTheEndColour_data()
    {
        QTest::addColumn<int>("depth");
        QTest::newRow("3") << 3;
        QTest::newRow("10") << 10;
        QTest::newRow("49") << 49;
    }

    void automaticLevelsEndAtTheEndColour()
    {
        QFETCH(int, depth);
        Node top;
        const auto links = chain(top, depth);
        QColor translucent(Qt::red);
        translucent.setAlphaF(0.5);
        // A depth of 49 means 48 steps, and the last one must still land on plain RGB white. The
        // half-transparent begin colour has to come out opaque.
        operation::paintTree(Adapter(&top), translucent, QColor(Qt::white));
        QCOMPARE(links.back()->color.spec(), QColor::Rgb);
        QCOMPARE(links.back()->color.rgba64(), QColor(Qt::white).rgba64());
        QCOMPARE(links.front()->color, QColor(Qt::red));
        QCOMPARE(links.front()->color.alphaF(), 1.0);
    }

    void siblingsShareTheirLevelColour()
    {
        Node top;
        Node* shallow = top.add();
        Node* deep = top.add();
        // The deep node becomes the first of six links, which makes the whole tree seven levels
        // high. Both siblings are on the second level, so the depth below them must not matter.
        chain(*deep, 6);
        operation::paintTree(Adapter(&top), QColor(Qt::black), QColor(Qt::white));
        QCOMPARE(shallow->color, deep->color);
    }

    void chartColours_data()
    {
        QTest::addColumn<int>("branches");
        QTest::addColumn<std::vector<double>>("hues");
        // The hue circle is shared equally and a branch takes the middle of its part: (i + 0.5) /
        // branches. With four branches the parts are 0.25 wide and the first middle is 0.125.
        QTest::newRow("one") << 1 << std::vector<double> { 0.5 };
        QTest::newRow("two") << 2 << std::vector<double> { 0.25, 0.75 };
        QTest::newRow("four") << 4 << std::vector<double> { 0.125, 0.375, 0.625, 0.875 };
        QTest::newRow("five") << 5 << std::vector<double> { 0.1, 0.3, 0.5, 0.7, 0.9 };
    }

    void chartColours()
    {
        QFETCH(int, branches);
        QFETCH(std::vector<double>, hues);
        Node root;
        for (int i = 0; i < branches; ++i)
            root.add();
        operation::paintTreeColors(Adapter(&root));
        QCOMPARE(root.color, QColor(Qt::white));
        for (int i = 0; i < branches; ++i)
            QCOMPARE(root.children[i]->color, Color(hsl(hues[i], 0.5)).toQColor());
    }

    void chartGradientUsesTheWholeTreeDepth()
    {
        Node root;
        Node* shallow = root.add();
        Node* deep = root.add();
        const auto links = chain(*deep, 3);
        operation::paintTreeColors(Adapter(&root));
        const Color begin(hsl(0.75, 0.5));
        // The root counts too, so the tree has four levels and the gradient three steps. The
        // branch itself has the begin colour, and its deepest node stops after two steps, short of
        // the light end colour.
        const Color step = (Color(hsl(0.75, 0.9)) - begin) / 3;
        QCOMPARE(links[1]->color, (begin + step).toQColor());
        QCOMPARE(links[2]->color, (begin + step + step).toQColor());
        QVERIFY(links[2]->color != hsl(0.75, 0.9));
        QCOMPARE(shallow->color, Color(hsl(0.25, 0.5)).toQColor());
    }

    void chartWithoutBranchesIsWhite()
    {
        Node root;
        operation::paintTreeColors(Adapter(&root));
        QCOMPARE(root.color, QColor(Qt::white));
    }

    void itemTreePaintsOnlyItemsOfItsClass()
    {
        using wz::graphics::PieChartTextItem;
        using SliceTree
            = wz::graphics::ItemTreeAdapter<PieChartTextItem, &PieChartTextItem::setBrush>;
        PieChartTextItem root;
        auto* first = new PieChartTextItem;
        auto* second = new PieChartTextItem;
        auto* grandchild = new PieChartTextItem;
        auto* label = new wz::graphics::ArcTextItem;
        root.addChild(first);
        root.addChild(second);
        first->addChild(label);
        second->addChild(grandchild);
        const QBrush labelBrush = label->getBrush();

        const SliceTree tree(&root);
        QCOMPARE(tree.children().size(), std::size_t(2));
        QCOMPARE(tree.getLevels(), 3);
        operation::paintTreeColors(tree);
        QCOMPARE(root.getBrush().color(), QColor(Qt::white));
        QCOMPARE(first->getBrush().color(), Color(hsl(0.25, 0.5)).toQColor());
        QCOMPARE(second->getBrush().color(), Color(hsl(0.75, 0.5)).toQColor());
        const Color begin(hsl(0.75, 0.5));
        // Root, slice and grandchild make three levels, hence two steps; the grandchild is one
        // step, or half-way, towards the light colour.
        const Color step = (Color(hsl(0.75, 0.9)) - begin) / 2;
        QCOMPARE(grandchild->getBrush().color(), (begin + step).toQColor());
        QCOMPARE(label->getBrush(), labelBrush);
    }
};

WZ_TEST_MAIN(PaintTreeTest)
#include "tst_PaintTree.moc"
