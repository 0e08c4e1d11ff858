// Builds, lays out and renders ring charts of growing size and attaches many leaves under one
// node, printing the times. Run by hand: bench_graphics, or bench_graphics <slices>... for
// charts of those sizes only.

#include "graphics/ItemTreeAdapter.h"
#include "graphics/PaintTree.h"
#include "graphics/PieChartTextItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using wz::graphics::CountItem;
using wz::graphics::DrawableText;
using wz::graphics::PieChartTextItem;

namespace {

using SliceTree = wz::graphics::ItemTreeAdapter<PieChartTextItem, &PieChartTextItem::setBrush>;

// The new slice has no owner until the caller attaches it to a parent or wraps it in a smart
// pointer.
PieChartTextItem* makeSlice(int index, qint64 count)
{
    auto* slice = new PieChartTextItem;
    slice->setRadiusOffset(30);
    slice->setCount(count);
    DrawableText label(QStringLiteral("Taxon %1").arg(index));
    label.setPen(Qt::NoPen);
    slice->setText(label);
    return slice;
}

double elapsedMs(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// A chart of the given number of slices: 20 branches of 10 nodes each, the rest leaves of
// random counts spread over those nodes, attached child before parent as a reader closes them.
std::unique_ptr<PieChartTextItem> buildChart(int slices, std::mt19937& random)
{
    std::uniform_int_distribution<int> counts(1, 1000);
    const int branches = 20;
    const int nodesPerBranch = 10;
    // Root, branches and nodes take 1 + 20 * 11 = 221 slices, so 5,000 leaves 4,779 for the
    // leaves. Below 221 no leaves are made and the chart still has 221 slices.
    const int leaves = std::max(0, slices - 1 - branches * (1 + nodesPerBranch));
    auto root = std::unique_ptr<PieChartTextItem>(makeSlice(0, 0));
    int index = 1;
    for (int b = 0; b < branches; ++b) {
        auto* branch = makeSlice(index++, 0);
        for (int n = 0; n < nodesPerBranch; ++n) {
            auto* node = makeSlice(index++, counts(random));
            const int nodeNumber = b * nodesPerBranch + n;
            // Leaf l goes to node l % 200: node 0 takes 0, 200, 400 and so on. Of 4,779 leaves the
            // first 179 nodes get 24 each and the other 21 get 23.
            for (int l = nodeNumber; l < leaves; l += branches * nodesPerBranch)
                node->addChild(makeSlice(index++, counts(random)));
            branch->addChild(node);
        }
        root->addChild(branch);
    }
    return root;
}

// The whole chart fitted into the image; the first call also adds the items to the scene's
// index.
double render(QGraphicsScene& scene, QImage& image, bool antialiased, QElapsedTimer& timer)
{
    timer.restart();
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    scene.render(&painter, QRectF(image.rect()), scene.itemsBoundingRect());
    // Ends the painting before the clock is read, so all drawing to the image is within the time.
    painter.end();
    return elapsedMs(timer);
}

void benchChart(int slices)
{
    // Seeded with the size, so a chart of a given size has the same counts in every run and times
    // can be compared.
    std::mt19937 random(slices);
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<PieChartTextItem> root;
    double buildMs = 0;
    {
        // Layout waits until this object is destroyed at the closing brace. The timer is restarted
        // just before that, so the time read after the block is the layout alone.
        CountItem::LayoutDeferral deferral;
        root = buildChart(slices, random);
        buildMs = elapsedMs(timer);
        timer.restart();
    }
    const double layoutMs = elapsedMs(timer);

    timer.restart();
    wz::graphics::operation::paintTreeColors(SliceTree(root.get()));
    const double colourMs = elapsedMs(timer);

    timer.restart();
    QGraphicsScene scene;
    scene.addItem(root.get());
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    // The plain render has to come first, as its time includes the indexing; the antialiased one
    // then finds the items already indexed.
    const double renderMs = render(scene, image, false, timer);
    const double antialiasedMs = render(scene, image, true, timer);
    // addItem gave the scene ownership while the unique_ptr still holds the root. Without taking
    // it back, the scene would delete the root at the end of the function and the pointer would
    // delete it again.
    scene.removeItem(root.get());

    std::printf("chart of %6d slices: build %7.1f ms, layout %7.1f ms, render %7.1f ms, "
                "together %7.1f ms (colouring %5.1f ms, antialiased render %7.1f ms)\n",
        slices, buildMs, layoutMs, renderMs, buildMs + layoutMs + renderMs, colourMs,
        antialiasedMs);
}

void benchLeaves(int leaves, bool deferred)
{
    // The root lives on the stack and is the parent of everything below it, so the whole tree goes
    // when the function returns.
    PieChartTextItem root;
    root.setRadiusOffset(30);
    root.setCount(1);
    auto* node = makeSlice(0, 1);
    root.addChild(node);
    QElapsedTimer timer;
    timer.start();
    {
        // The pointer makes the deferral optional. It is destroyed at the end of this block,
        // before the time is read, so a deferred layout is still part of the figure.
        std::unique_ptr<CountItem::LayoutDeferral> deferral;
        if (deferred)
            deferral = std::make_unique<CountItem::LayoutDeferral>();
        for (int i = 0; i < leaves; ++i)
            node->addChild(makeSlice(i, 1));
    }
    std::printf("%6d leaves attached one by one under one node, %s: %8.1f ms\n", leaves,
        deferred ? "layout deferred" : "layout after every attach", elapsedMs(timer));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    // Sizes given on the command line replace the default runs, the leaf timings included.
    if (!sizes.empty()) {
        for (int slices : sizes)
            benchChart(slices);
        return 0;
    }
    benchChart(5000);
    benchChart(50000);
    benchLeaves(10000, true);
    // Without deferral every attach lays out again, so these runs are kept smaller. The second has
    // twice the leaves of the first, which shows how the time grows: about four times as long
    // would mean quadratic growth.
    benchLeaves(1000, false);
    benchLeaves(2000, false);
    return 0;
}
