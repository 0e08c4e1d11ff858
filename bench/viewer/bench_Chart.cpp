// Prints how long the viewer takes to generate charts from a counted ontology of 300,000
// nodes, to fill the browser with 10,000 rows and to step into a deep slice.

#include "app/Allocator.h"
#include "graphics/DynamicListCast.h"
#include "ontology/Builder.h"
#include "ontology/DataKey.h"
#include "ontology/Ontology.h"
#include "viewer/Browser.h"
#include "viewer/Navigator.h"
#include "viewer/PieChartBuilder.h"
#include "viewer/PieChartItem.h"
#include "viewer/View.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using Vorlan::Viewer::Browser;
using Vorlan::Viewer::Navigator;
using Vorlan::Viewer::PieChartBuilder;
using Vorlan::Viewer::PieChartItem;
using Vorlan::Viewer::View;
using Position = Qel::Ontology::Reader::Position;

namespace {

// Times the viewer's work on one generated ontology file, which main() writes first and which the
// plain read, the chart generation and the step into a slice then share. The browser fill instead
// uses a chart built in memory. Each benchmark hands a closure to report(), which repeats it and
// prints the best and median time. Random seeds are fixed, so repeated runs measure the same data.
constexpr int NODES = 300000;
// Counts the root row too.
constexpr int BROWSER_ROWS = 10000;
// Odd, so the median is a real middle sample.
constexpr int RUNS = 5;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// A taxonomy-like tree, filled breadth first: each node gets 0 to 9 children, until the
// node number is reached; own counts 0 to 20.
void writeOntology(const QString& fileName)
{
    // The fixed seed gives the same tree each time with the same standard library; the
    // distributions may differ between libraries.
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> fanout(0, 9);
    std::uniform_int_distribution<int> count(0, 20);
    Qel::Ontology::Builder builder(fileName);
    builder.addRoot(QStringLiteral("0"));
    // Both the number of nodes so far and the next free id. As ids are consecutive, counting
    // parent upwards visits the nodes in the order they were made.
    int made = 1;
    // Should the nodes already made run out of children, parent catches up with made and the tree
    // ends early.
    for (int parent = 0; parent < made && made < NODES; ++parent) {
        const QString parentId = QString::number(parent);
        // The root has a fixed 12 children, ids 1 to 12, so the tree cannot end at its first node.
        // If node 1 then draws 3, it gets ids 13 to 15.
        const int children = parent == 0 ? 12 : fanout(random);
        for (int i = 0; i < children && made < NODES; ++i, ++made)
            builder.addChild(parentId, QString::number(made));
    }
    for (int node = 0; node < made; ++node) {
        const QString id = QString::number(node);
        builder.addData(id, Qel::Ontology::DataKey::COUNT, QString::number(count(random)));
        // Odd nodes get a small initial and even ones a capital: "taxon 1", "Taxon 2".
        builder.addData(id, Qel::Ontology::DataKey::SCIENTIFIC_NAME,
            (node % 2 ? QStringLiteral("taxon %1") : QStringLiteral("Taxon %1")).arg(node));
    }
    // Runs once all own counts are in and before build() writes the file.
    builder.count(false);
    builder.build();
}

int countItems(const PieChartItem* item)
{
    // Starts at 1 for the item itself, so a leaf gives 1 and a root with two leaves gives 3.
    int items = 1;
    for (const auto* child : wz::dynamicListCast<PieChartItem>(item->childItems()))
        items += countItems(child);
    return items;
}

std::unique_ptr<PieChartItem> generate(
    const QString& fileName, const Position& position, int levels, double percent)
{
    // The ontology and the builder end with this function; only the chart outlives them, and the
    // caller owns it.
    const Qel::Ontology::Ontology ontology(fileName);
    PieChartBuilder builder(ontology, position);
    builder.setMaxLevels(levels);
    builder.setMinPercentage(percent);
    builder.read();
    return std::unique_ptr<PieChartItem>(builder.rootItem());
}

// Best and median of RUNS runs, in milliseconds.
void report(const QString& what, const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < RUNS; ++i) {
        // A sample covers whatever the closure does, including the destruction of its own locals.
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With five samples, index 5 / 2 = 2 is the third fastest.
    out() << what << ": best " << QString::number(times.front(), 'f', 1) << " ms, median "
          << QString::number(times[times.size() / 2], 'f', 1) << " ms" << Qt::endl;
}

// Reads every node and does nothing with it: what any chart costs at least.
class PlainReader : public Qel::Ontology::Reader {
public:
    using Reader::Reader;
    void openNode(const QString&, const QMap<QString, QVariant>&, const Position&) override { }
    void closeNode(const QString&, const QMap<QString, QVariant>&) override { }
};

void benchPlainRead(const QString& fileName)
{
    report(QStringLiteral("reading the whole file, no chart"), [&] {
        // Opening the file is part of each sample, as it is in generate(), so the two figures can
        // be compared.
        const Qel::Ontology::Ontology ontology(fileName);
        PlainReader reader(ontology, Position());
        reader.read();
    });
}

void benchGenerate(const QString& fileName, int levels, double percent)
{
    int items = 0;
    // The temporary chart lives until the end of the statement, so countItems() may use the bare
    // pointer. The counting walk and the chart's destruction are timed too.
    report(QStringLiteral("generate, %1 levels, %2 %").arg(levels).arg(percent),
        [&] { items = countItems(generate(fileName, Position(), levels, percent).get()); });
    out() << "  slices: " << items << Qt::endl;
}

// The root, 100 slices, 99 below each: 10,000 rows, names in mixed case.
std::unique_ptr<PieChartItem> makeWideChart()
{
    // Held until the function returns, so it spans all the texts and children set below.
    wz::graphics::CountItem::LayoutDeferral deferral;
    auto root = std::make_unique<PieChartItem>(0);
    root->setText(wz::graphics::DrawableText(QStringLiteral("root")));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter('a', 'z');
    const auto name = [&] {
        QString text;
        // One draw decides the case of the first letter and a second one picks it. An odd code, as
        // in 13 of the 26 letters, makes it a capital: 'q' is 113, and 113 - 32 is 81, 'Q'.
        for (int i = 0; i < 8; ++i)
            text += QChar(i == 0 && letter(random) % 2 ? letter(random) - 32 : letter(random));
        return text;
    };
    // The root is row 1. Each slice adds 100 rows with its leaves, so 9,901 exist before the last
    // slice, whose leaves stop at 98 to end on exactly 10,000.
    int rows = 1;
    for (int i = 0; i < 100; ++i) {
        auto* child = new PieChartItem(0);
        child->setText(wz::graphics::DrawableText(name()));
        child->setId(QString::number(rows++));
        for (int j = 0; j < 99 && rows < BROWSER_ROWS; ++j, ++rows) {
            auto* leaf = new PieChartItem(1 + j);
            leaf->setText(wz::graphics::DrawableText(name()));
            leaf->setId(QString::number(rows));
            child->addChild(leaf);
        }
        root->addChild(child);
    }
    return root;
}

void benchBrowser()
{
    const auto chart = makeWideChart();
    Browser browser;
    // The row count is worked out once for the label, outside the timing. From the second run on,
    // the browser already holds this chart when it is set again.
    report(QStringLiteral("browser fill, %1 rows").arg(countItems(chart.get())),
        [&] { browser.setPieChart(chart.get()); });
    // The browser was lent a bare pointer, so it lets go while the chart still exists.
    browser.setPieChart(nullptr);
}

// The deepest shown slice at the defaults, the larger one among equals.
PieChartItem* deepestSlice(PieChartItem* item)
{
    // Starting with the item itself means that a leaf returns itself and the result is not null
    // for a real item.
    PieChartItem* best = item;
    for (auto* child : wz::dynamicListCast<PieChartItem>(item->childItems())) {
        PieChartItem* deep = deepestSlice(child);
        const int depth = deep->getParentPositions().size();
        const int bestDepth = best->getParentPositions().size();
        // Depth decides first, total only between equals: a slice at depth 4 with total 1 beats
        // one at depth 3 with total 55. On a full tie the earlier one stays.
        if (depth > bestDepth || (depth == bestDepth && deep->getTotal() > best->getTotal()))
            best = deep;
    }
    return best;
}

// As the window does it: move the navigator, generate, show in the view and the browser. The
// chart stepped out of stays in a view of its own, so the slice lives through every run.
void benchStepInto(const QString& fileName)
{
    View rootView;
    rootView.setPieChart(generate(fileName, Position(), 5, 0.5).release());
    // Points into the chart held by rootView, so that view must keep it until the last use of
    // slice below.
    PieChartItem* slice = deepestSlice(rootView.getScene()->getRootItem());
    View view;
    Browser browser;
    int items = 0;
    report(QStringLiteral("step into a slice of level %1 at the defaults")
               .arg(slice->getParentPositions().size() + 1),
        [&] {
            // A new navigator for each run, so that each step starts from the same state.
            Navigator navigator;
            navigator.goToLevel(slice);
            auto chart = generate(fileName, navigator.getCurrentPosition(), 5, 0.5);
            items = countItems(chart.get());
            // The browser moves to the new chart before the view replaces the old one, so it is
            // not left showing a chart the view has given up. It must also come before release(),
            // after which chart.get() is null.
            browser.setPieChart(chart.get());
            view.setPieChart(chart.release());
        });
    out() << "  slices: " << items << ", subtree total " << slice->getTotal() << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does.
    wz::mergeFreedBlocksAtOnce();
    // Qt picks its platform plugin in the QApplication constructor, so this has to be set before
    // it. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Removes the folder and the ontology in it when main() returns.
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("bench.ontology"));

    QElapsedTimer timer;
    timer.start();
    writeOntology(fileName);
    out() << "counted ontology of " << Qel::Ontology::Ontology(fileName).getNodeNumber()
          << " nodes written in " << timer.elapsed() << " ms" << Qt::endl;

    benchPlainRead(fileName);
    // The first call uses the same limits as the step into a slice. The other two drop the minimum
    // percentage and vary only the depth.
    benchGenerate(fileName, 5, 0.5);
    benchGenerate(fileName, 3, 0.0);
    benchGenerate(fileName, 10, 0.0);
    benchBrowser();
    benchStepInto(fileName);
    return 0;
}
