// The chart editor end to end through the real windows on an X server: the viewer opens a
// chart, Tools > Editor hands it over, every annotation kind is added and a branch painted by
// clicks, the chart is saved and opened again in a further editor window, and both image
// exports are written. Screenshots and the images go to the tests' output folder; the SVG is
// rendered by rsvg-convert and compared with the PNG export. Out beyond the canvas the chart
// was fitted to, the screen must show what the view draws after every change.

#include "edit/PropertiesWidget.h"
#include "editor/EditorScene.h"
#include "editor/GraphicsItemManager.h"
#include "editor/MainWindow.h"
#include "graphics/ArcBracketItem.h"
#include "graphics/DynamicListCast.h"
#include "graphics/LineItem.h"
#include "graphics/PaintTreeWidget.h"
#include "graphics/PieChartTextItem.h"
#include "graphics/RectTextItem.h"
#include "resources/Resources.h"
#include "tests/support/DialogScript.h"
#include "tests/support/WidgetTestMain.h"
#include "tests/viewer/tst_MainWindowSupport.h"
#include "viewer/MainWindow.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QDir>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMultiMap>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

#include <functional>

using Vorlan::Edit::MainWindow;
using Vorlan::Edit::Scene;
using wz::graphics::PieChartTextItem;
using wz::test::DialogScript;
using wz::test::menuAction;

namespace {

// Takes the first graphics view found below the window. The result is dereferenced unchecked, so
// the window has to hold a view.
QGraphicsView& viewOf(QMainWindow& window)
{
    return *window.findChild<QGraphicsView*>();
}

// The cast is unchecked: pass only a window whose view shows an editor Scene, never the viewer's
// window.
Scene& sceneOf(QMainWindow& window)
{
    return *static_cast<Scene*>(viewOf(window).scene());
}

// Runs the menu entry with its dialogs answered as scripted.
void runScripted(QMainWindow& window, const QString& path, DialogScript& script)
{
    // trigger() returns once the slots of the action have run, modal dialogs included. The script
    // therefore has to be filled before this call, and can be asked for completeness straight
    // after it.
    menuAction(window, path)->trigger();
    QVERIFY2(script.isComplete(), qPrintable(script.shownDescriptions().join('\n')));
}

// Covers entries that ask for a file and nothing else. An entry that also puts a question needs
// its own script, as the reopening at the end of the test has.
void chooseFileFor(QMainWindow& window, const QString& path, const QString& fileName)
{
    DialogScript script;
    script.chooseFile(fileName);
    runScripted(window, path, script);
}

// Finds a slice by its displayed text. The first match in the scene's stacking order wins, so the
// names in a test chart have to be distinct. A missing name aborts the whole run instead of
// handing back null.
PieChartTextItem* sliceNamed(Scene& scene, const QString& name)
{
    for (auto* slice : wz::dynamicListCast<PieChartTextItem>(scene.items())) {
        if (slice->getText().getText() == name)
            return slice;
    }
    qFatal("no slice %s", qPrintable(name));
}

// Collects the items whose shape meets a square of side 2 * reach centred on the point, top-most
// first. A reach of 6 around (100, 50) gives the square from (94, 44) to (106, 56), so its corners
// are farther away than 6.
QList<QGraphicsItem*> itemsNear(QGraphicsScene& scene, const QPointF& point, double reach)
{
    return scene.items(QRectF(point - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)),
        Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
}

// The first pixel of the area that `accepts` its scene point, on a grid of 2 pixels; the test
// ends when there is none.
QPoint findPixel(
    QGraphicsView& view, const QRect& area, const std::function<bool(const QPointF&)>& accepts)
{
    // Keeps 10 pixels away from the viewport's border. An area scrolled out of view gives an empty
    // rectangle, which skips both loops and ends in the qFatal.
    const QRect inside = area.intersected(view.viewport()->rect().adjusted(10, 10, -10, -10));
    for (int y = inside.top(); y < inside.bottom(); y += 2) {
        for (int x = inside.left(); x < inside.right(); x += 2) {
            if (accepts(view.mapToScene(QPoint(x, y))))
                return { x, y };
        }
    }
    qFatal("no such pixel in the view");
}

// A pixel on the item with nothing else within 6 units of it, so that a press there takes that
// item whatever stacks over what.
QPoint pixelOn(QGraphicsView& view, QGraphicsItem* item)
{
    QGraphicsScene& scene = *view.scene();
    const QRect area = view.mapFromScene(item->sceneBoundingRect()).boundingRect();
    // Both reaches are needed. The wide square alone would also accept a pixel just beside the
    // item, with the item merely touching the square; the tiny one proves that the item lies under
    // the pixel itself. Comparing with a one-element list rules out children and neighbours as
    // well.
    return findPixel(view, area, [&scene, item](const QPointF& point) {
        const QList<QGraphicsItem*> only { item };
        return itemsNear(scene, point, 0.01) == only && itemsNear(scene, point, 6) == only;
    });
}

// A pixel of empty canvas close to the chart and below the given height, nothing within 20
// units of it.
QPoint emptyPixel(QGraphicsView& view, int minimumY)
{
    QGraphicsScene& scene = *view.scene();
    const QRect nearChart
        = view.mapFromScene(scene.itemsBoundingRect()).boundingRect().adjusted(-60, -60, 60, 60);
    return findPixel(view, nearChart, [&scene, &view, minimumY](const QPointF& point) {
        return view.mapFromScene(point).y() >= minimumY && itemsNear(scene, point, 20).isEmpty();
    });
}

// Sends press and release through the viewport, so the event takes the view's own mapping to the
// scene. The pixel is in viewport coordinates, as findPixel returns it.
void clickAt(QGraphicsView& view, const QPoint& pixel)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, pixel);
}

// The items as a forest of records without their ids: each item's type and values, with its
// children in a fixed order.
QStringList itemTrees(Scene& scene)
{
    const QJsonArray records = scene.getManager().toJson();
    // Groups the flat record list by parent so that the recursion below can look up children
    // directly. Items without a parent are filed under 0, which is where the recursion starts.
    QMultiMap<qint64, QJsonObject> byParent;
    for (const QJsonValue& record : records)
        byParent.insert(
            record[QStringLiteral("parent-id")].toVariant().toLongLong(), record.toObject());
    // Builds the trees bottom-up: a record's children are turned into text first and then embedded
    // as strings in its own text. A leaf has no entry under its id, so it gets an empty child list
    // and the recursion ends.
    const std::function<QStringList(qint64)> treesBelow = [&](qint64 parent) {
        QStringList trees;
        for (const QJsonObject& record : byParent.values(parent)) {
            QJsonObject tree;
            tree[QStringLiteral("type")] = record[QStringLiteral("type")];
            tree[QStringLiteral("data")] = record[QStringLiteral("data")];
            tree[QStringLiteral("children")] = QJsonArray::fromStringList(
                treesBelow(record[QStringLiteral("id")].toVariant().toLongLong()));
            trees.append(QString::fromUtf8(QJsonDocument(tree).toJson(QJsonDocument::Compact)));
        }
        // The map's order of siblings depends on the order of insertion, and ids may be given out
        // differently after loading. Sorting the texts makes two equal charts compare equal
        // whatever that order was.
        trees.sort();
        return trees;
    };
    return treesBelow(0);
}

// Counts records of the saved form rather than scene items, so helper items that are not written
// to a file do not disturb the figures.
int countOfType(Scene& scene, int type)
{
    int count = 0;
    for (const QJsonValue& record : scene.getManager().toJson())
        count += record[QStringLiteral("type")].toInt() == type ? 1 : 0;
    return count;
}

QString outputPath(const QString& name)
{
    return QDir(QStringLiteral(WZ_TEST_OUTPUT_DIR)).filePath(name);
}

// True when every pixel equals the top left one, whatever colour that is. The image needs at least
// one pixel, so check its size first.
bool isBlank(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

// The window as the screen shows it, once the canvas there is the one the view draws now.
void saveScreenshot(QMainWindow& window, const QString& name)
{
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget& canvas = *viewOf(window).viewport();
    const QRect area(canvas.mapTo(&window, QPoint(0, 0)), canvas.size());
    QImage shot;
    // The window system may show a frame later than the view paints it, so the screen is grabbed
    // again until the canvas part matches a fresh rendering. Both sides become RGB32 because
    // images of different formats do not compare pixel by pixel alone. The area is used as image
    // pixels, which needs a device pixel ratio of 1.
    QVERIFY(QTest::qWaitFor([&] {
        shot = window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
        const QImage drawn = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return shot.copy(area).convertToFormat(QImage::Format_RGB32) == drawn;
    }));
    QVERIFY(shot.save(outputPath(name)));
}

// Flattens transparency onto white. Converting a transparent image straight to RGB32 would turn
// its empty areas black and make them differ from a white canvas.
QImage onWhite(const QImage& image)
{
    QImage result(image.size(), QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(0, 0, image);
    return result;
}

// Averages each channel over the square with integer division, rounding down. The square has to
// lie fully inside the image; compareBlocks guarantees that for its expected image, and for the
// other one when the sizes match.
QColor blockMean(const QImage& image, int left, int top, int side)
{
    int red = 0, green = 0, blue = 0;
    for (int y = top; y < top + side; ++y) {
        for (int x = left; x < left + side; ++x) {
            const QColor color = image.pixelColor(x, y);
            red += color.red();
            green += color.green();
            blue += color.blue();
        }
    }
    const int pixels = side * side;
    return QColor(red / pixels, green / pixels, blue / pixels);
}

// drawn counts the blocks of the expected image that are not plain white, which tells a meaningful
// match from two empty images agreeing.
struct BlockComparison {
    int blocks = 0;
    int drawn = 0;
    int differing = 0;
};

// Compares the images block by block: renderers differ in their edges' antialiasing and in
// where a glyph's pixels fall, not in what they draw where.
BlockComparison compareBlocks(const QImage& expected, const QImage& actual)
{
    // The mean has to move by more than 48 in one channel for a block to count. Three black pixels
    // in a white block give 13 * 255 / 16 = 207, a difference of 48, which still passes; four give
    // 191, a difference of 64, which counts.
    constexpr int side = 4;
    constexpr int tolerance = 48;
    BlockComparison result;
    // Blocks that would stick out are left out: with a width of 10, blocks start at 0 and 4, and
    // the last two columns are not compared. Both images need the same size, which the caller
    // checks beforehand.
    for (int top = 0; top + side <= expected.height(); top += side) {
        for (int left = 0; left + side <= expected.width(); left += side) {
            const QColor want = blockMean(expected, left, top, side);
            const QColor got = blockMean(actual, left, top, side);
            ++result.blocks;
            // Rounding down makes this sensitive: a channel sum of 4079 instead of 4080 already
            // gives 254, so one slightly tinted pixel marks the block as drawn.
            result.drawn += want != QColor(Qt::white) ? 1 : 0;
            const int difference = std::max({ qAbs(want.red() - got.red()),
                qAbs(want.green() - got.green()), qAbs(want.blue() - got.blue()) });
            result.differing += difference > tolerance ? 1 : 0;
        }
    }
    return result;
}

// Runs the waiting events and those they post, until none is left: the view has then drawn
// what the last change needs and handed it to the X server.
void settle()
{
    QAbstractEventDispatcher& dispatcher = *QAbstractEventDispatcher::instance();
    while (dispatcher.processEvents(QEventLoop::AllEvents)) { }
}

// Where each item and handle of the view's scene is drawn, in viewport pixels.
using DrawnAreas = QVector<QPair<const QGraphicsItem*, QRect>>;

DrawnAreas drawnAreas(QGraphicsView& view)
{
    DrawnAreas areas;
    for (const QGraphicsItem* item : view.scene()->items()) {
        if (item->isVisible()) {
            const QTransform toViewport = item->deviceTransform(view.viewportTransform());
            areas.append({ item, toViewport.mapRect(item->boundingRect()).toAlignedRect() });
        }
    }
    return areas;
}

// Where something was drawn before and nothing is now: items and handles gone or moved away.
QRegion vacatedArea(const DrawnAreas& before, const DrawnAreas& after)
{
    QRegion vacated;
    for (const auto& area : before) {
        if (!after.contains(area))
            vacated += area.second;
    }
    for (const auto& area : after)
        vacated -= area.second;
    return vacated;
}

// Glyph edges may come out a pixel apart between a partial repaint and a whole one, and an
// antialiased edge a shade apart where a clip rounds its coverage.
constexpr int fewGlyphEdgePixels = 20;

bool differsMuch(QRgb one, QRgb other)
{
    constexpr int shades = 32;
    return qAbs(qRed(one) - qRed(other)) > shades || qAbs(qGreen(one) - qGreen(other)) > shades
        || qAbs(qBlue(one) - qBlue(other)) > shades;
}

// The viewport as the X server holds it matches a fresh render of it, but for a few glyph
// edges and never where something drawn before has gone.
void verifyScreenShowsView(QMainWindow& window, const QString& step, const QRegion& vacated)
{
    settle();
    QWidget& viewport = *viewOf(window).viewport();
    const QPoint origin = viewport.mapTo(&window, QPoint(0, 0));
    const QImage onScreen = window.windowHandle()
                                ->screen()
                                ->grabWindow(window.winId(), origin.x(), origin.y(),
                                    viewport.width(), viewport.height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = viewport.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(onScreen.size(), drawn.size());
    int differing = 0;
    int stale = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (!differsMuch(onScreen.pixel(x, y), drawn.pixel(x, y)))
                continue;
            ++differing;
            stale += vacated.contains(QPoint(x, y)) ? 1 : 0;
        }
    }
    if (stale > 0 || differing > fewGlyphEdgePixels) {
        onScreen.save(outputPath(QStringLiteral("canvas-%1-screen.png").arg(step)));
        drawn.save(outputPath(QStringLiteral("canvas-%1-drawn.png").arg(step)));
    }
    QVERIFY2(stale == 0 && differing <= fewGlyphEdgePixels,
        qPrintable(QStringLiteral("after %1: %2 pixels differ, %3 where something was")
                       .arg(step)
                       .arg(differing)
                       .arg(stale)));
}

// The edit widget of the property sheet's row for that path.
template <class Widget> Widget* sheetField(QMainWindow& window, const QString& path)
{
    auto* tree = window.findChild<wz::edit::PropertiesWidget*>()->findChild<QTreeWidget*>();
    for (QTreeWidgetItemIterator row(tree); *row; ++row) {
        if ((*row)->text(2) == path)
            return qobject_cast<Widget*>(tree->itemWidget(*row, 1));
    }
    return nullptr;
}

template <class Item> Item* onlyItemOfKind(QGraphicsScene& scene)
{
    const auto items = wz::dynamicListCast<Item>(scene.items());
    if (items.size() != 1)
        qFatal("not one item of the kind");
    return items.front();
}

} // namespace

class TestEditorEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void editsSavesReopensAndExports();
    void screenFollowsChangesBeyondTheCanvas();

private:
    // The viewer shows the small chart from a file of that name and hands it to an editor.
    void openInEditor(Vorlan::Viewer::MainWindow& viewer, const QString& name);
    // Runs the change, then verifies that the editor's screen shows its view.
    void verifyScreenAfter(
        MainWindow& editor, const QString& step, const std::function<void()>& change);
    // The six kinds, each by a click in its cursor mode: on slices and on empty canvas.
    void addAnnotations(MainWindow& editor);
    void paintBranch(MainWindow& editor);
    void exportImages(MainWindow& editor);
    void compareSvgWithPng();

    // Holds the chart, the saved file and the exports, and is deleted with the test object. What
    // should outlast the run is copied to the output folder.
    QTemporaryDir dir_;
};

void TestEditorEndToEnd::initTestCase()
{
    wz::initResources();
    QVERIFY(dir_.isValid());
    QVERIFY(QDir().mkpath(QStringLiteral(WZ_TEST_OUTPUT_DIR)));
}

void TestEditorEndToEnd::addAnnotations(MainWindow& editor)
{
    QGraphicsView& view = viewOf(editor);
    Scene& scene = sceneOf(editor);
    // The pixel is searched anew for each click, since annotations added before may cover part of
    // a slice and pixelOn accepts only uncovered spots.
    const auto clickOnSlice = [&](const QString& mode, const QString& slice) {
        menuAction(editor, mode)->trigger();
        clickAt(view, pixelOn(view, sliceNamed(scene, slice)));
    };
    clickOnSlice(QStringLiteral("&Edit/Add arc bracket"), QStringLiteral("beta"));
    clickOnSlice(QStringLiteral("&Edit/Add arc text"), QStringLiteral("gamma"));
    clickOnSlice(QStringLiteral("&Edit/Add elbow text"), QStringLiteral("alpha1"));
    clickOnSlice(QStringLiteral("&Edit/Add subspace"), QStringLiteral("root"));
    menuAction(editor, QStringLiteral("&Edit/Add orthogonal text"))->trigger();
    const QPoint textPixel = emptyPixel(view, 0);
    clickAt(view, textPixel);
    menuAction(editor, QStringLiteral("&Edit/Add line"))->trigger();
    // Starting 40 pixels below the text's press keeps the line apart from the new text, so it is
    // added on empty canvas and not under another item.
    clickAt(view, emptyPixel(view, textPixel.y() + 40));

    // The seven slices taken over from the viewer are still there, none added or lost by the
    // clicks.
    QCOMPARE(countOfType(scene, 2), 7);
    QCOMPARE(countOfType(scene, 5), 1);
    QCOMPARE(countOfType(scene, 1), 1);
    // The elbow text brings two lines and a rect text.
    QCOMPARE(countOfType(scene, 6), 2);
    // Two lines from the elbow text and one from the line mode make 3. In the same way the 2 rect
    // texts above are the elbow's own and the orthogonal text.
    QCOMPARE(countOfType(scene, 7), 3);
    QCOMPARE(countOfType(scene, 8), 1);
    // Returns the parent of the first record of the type, so it gives a clear answer just for
    // types that occur once, as 5, 1 and 8 do here.
    const auto parentOf = [&scene](int type) {
        for (const QJsonValue& record : scene.getManager().toJson()) {
            if (record[QStringLiteral("type")].toInt() == type)
                return scene.getManager().getGraphicsItem(
                    record[QStringLiteral("parent-id")].toVariant().toLongLong());
        }
        // The cast gives this return the same type as the one in the loop, which a lambda without
        // a declared return type requires.
        return static_cast<QGraphicsItem*>(nullptr);
    };
    QCOMPARE(parentOf(5), sliceNamed(scene, QStringLiteral("beta")));
    QCOMPARE(parentOf(1), sliceNamed(scene, QStringLiteral("gamma")));
    QCOMPARE(parentOf(8), sliceNamed(scene, QStringLiteral("root")));
}

void TestEditorEndToEnd::paintBranch(MainWindow& editor)
{
    Scene& scene = sceneOf(editor);
    auto* options = editor.findChild<wz::graphics::operation::PaintTreeWidget*>();
    // Remembered before painting: beta lies outside the branch of alpha and has to keep this
    // colour.
    const QColor beta = sliceNamed(scene, QStringLiteral("beta"))->getBrush().color();
    menuAction(editor, QStringLiteral("&Edit/Paint mode"))->trigger();
    clickAt(viewOf(editor), pixelOn(viewOf(editor), sliceNamed(scene, QStringLiteral("alpha"))));
    menuAction(editor, QStringLiteral("&Edit/Selection mode"))->trigger();

    // Automatic levels: the branch's four slices from the first colour to the last.
    QCOMPARE(sliceNamed(scene, QStringLiteral("alpha"))->getBrush().color(), options->colorBegin());
    QCOMPARE(
        sliceNamed(scene, QStringLiteral("alpha1ax"))->getBrush().color(), options->colorEnd());
    QCOMPARE(sliceNamed(scene, QStringLiteral("beta"))->getBrush().color(), beta);
}

void TestEditorEndToEnd::exportImages(MainWindow& editor)
{
    for (const QString& name :
        { QStringLiteral("editor-export.png"), QStringLiteral("editor-export.svg") }) {
        const QString fileName = dir_.filePath(name);
        chooseFileFor(editor, QStringLiteral("&File/Export"), fileName);
        QVERIFY2(QFileInfo::exists(fileName), qPrintable(name));
        // QFile::copy refuses to overwrite, so the image of an earlier run has to go first. The
        // result is ignored because there may be none.
        QFile::remove(outputPath(name));
        QVERIFY(QFile::copy(fileName, outputPath(name)));
    }
    const QImage png(dir_.filePath(QStringLiteral("editor-export.png")));
    const QRectF canvas = sceneOf(editor).sceneRect();
    // The export has one pixel per scene unit, with fractions of the scene rectangle cut off. This
    // check also precedes isBlank, which reads the first pixel.
    QCOMPARE(png.size(), QSize(int(canvas.width()), int(canvas.height())));
    QVERIFY(!isBlank(png));
}

void TestEditorEndToEnd::compareSvgWithPng()
{
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (renderer.isEmpty())
        QSKIP("rsvg-convert is not installed; scripts/install-deps.sh installs it");
    const QImage png = QImage(dir_.filePath(QStringLiteral("editor-export.png")))
                           .convertToFormat(QImage::Format_RGB32);
    const QString rendered = outputPath(QStringLiteral("editor-export-rsvg.png"));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // Renders at the exact size of the PNG, so that blocks at the same position show the same part
    // of the chart.
    process.start(renderer,
        { QStringLiteral("-w"), QString::number(png.width()), QStringLiteral("-h"),
            QString::number(png.height()), QStringLiteral("-o"), rendered,
            dir_.filePath(QStringLiteral("editor-export.svg")) });
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    const QImage svg = onWhite(QImage(rendered));
    QCOMPARE(svg.size(), png.size());
    const BlockComparison comparison = compareBlocks(png, svg);
    const QString figures = QStringLiteral("%1 of %2 blocks differ, %3 drawn")
                                .arg(comparison.differing)
                                .arg(comparison.blocks)
                                .arg(comparison.drawn);
    // More than one block in 20 has to show something, and fewer than one in 50 may differ. Of
    // 1000 blocks that means at least 51 drawn and at most 19 differing. Without the first
    // condition two blank images would pass.
    QVERIFY2(comparison.drawn * 20 > comparison.blocks, qPrintable(figures));
    QVERIFY2(comparison.differing * 50 < comparison.blocks, qPrintable(figures));
}

void TestEditorEndToEnd::openInEditor(Vorlan::Viewer::MainWindow& viewer, const QString& name)
{
    const QString chart = dir_.filePath(name);
    wz::test::writeChartOntology(chart, wz::test::smallChart());
    viewer.setEditorOpener(&MainWindow::openEditor);
    viewer.resize(1000, 720);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    chooseFileFor(viewer, QStringLiteral("&File/Open"), chart);

    menuAction(viewer, QStringLiteral("&Tools/Editor"))->trigger();
    const QList<MainWindow*> editors = viewer.findChildren<MainWindow*>();
    QCOMPARE(editors.size(), 1);
    MainWindow& editor = *editors.first();
    editor.resize(1200, 900);
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(sceneOf(editor).getManager().toJson().size(), 7);
}

void TestEditorEndToEnd::editsSavesReopensAndExports()
{
    Vorlan::Viewer::MainWindow viewer(nullptr);
    openInEditor(viewer, QStringLiteral("chart.piechart"));
    if (QTest::currentTestFailed())
        return;
    MainWindow& editor = *viewer.findChild<MainWindow*>();

    addAnnotations(editor);
    if (QTest::currentTestFailed())
        return;
    paintBranch(editor);
    if (QTest::currentTestFailed())
        return;
    saveScreenshot(editor, QStringLiteral("editor-edited.png"));
    const QString saved = dir_.filePath(QStringLiteral("chart.pie"));
    chooseFileFor(editor, QStringLiteral("&File/Save as"), saved);
    QVERIFY(!menuAction(editor, QStringLiteral("&File/Save"))->isEnabled());

    // A further editor holds the viewer's chart; it is dropped for the saved file.
    menuAction(viewer, QStringLiteral("&Tools/Editor"))->trigger();
    const QList<MainWindow*> editors = viewer.findChildren<MainWindow*>();
    QCOMPARE(editors.size(), 2);
    MainWindow& reopened = *(editors.first() == &editor ? editors.last() : editors.first());
    reopened.resize(1200, 900);
    DialogScript script;
    script.pressButton(QMessageBox::No);
    script.chooseFile(saved);
    runScripted(reopened, QStringLiteral("&File/Open"), script);
    QCOMPARE(itemTrees(sceneOf(reopened)), itemTrees(sceneOf(editor)));
    saveScreenshot(reopened, QStringLiteral("editor-reopened.png"));

    exportImages(reopened);
    if (QTest::currentTestFailed())
        return;
    compareSvgWithPng();
}

void TestEditorEndToEnd::verifyScreenAfter(
    MainWindow& editor, const QString& step, const std::function<void()>& change)
{
    QGraphicsView& view = viewOf(editor);
    const DrawnAreas before = drawnAreas(view);
    change();
    settle();
    verifyScreenShowsView(editor, step, vacatedArea(before, drawnAreas(view)));
}

// Every change out beyond the fitted canvas reaches the screen: what goes leaves no pixels.
void TestEditorEndToEnd::screenFollowsChangesBeyondTheCanvas()
{
    Vorlan::Viewer::MainWindow viewer(nullptr);
    openInEditor(viewer, QStringLiteral("beyond.piechart"));
    if (QTest::currentTestFailed())
        return;
    MainWindow& editor = *viewer.findChild<MainWindow*>();
    QGraphicsView& view = viewOf(editor);
    Scene& scene = sceneOf(editor);
    verifyScreenShowsView(editor, QStringLiteral("take-over"), QRegion());
    if (QTest::currentTestFailed())
        return;

    // Below the canvas: a line, a text under it and a bracket further down.
    const QRect canvas = view.mapFromScene(scene.sceneRect()).boundingRect();
    const QPoint linePixel(canvas.left() + 10, canvas.bottom() + 60);
    const QPoint textPixel(canvas.left() + 10, canvas.bottom() + 100);
    const QPoint bracketPixel(canvas.left() + 100, canvas.bottom() + 200);
    QVERIFY2(view.viewport()->rect().contains(bracketPixel + QPoint(120, 20)),
        "no room below the canvas");
    const auto mode = [&editor](const char* name) {
        menuAction(editor, QStringLiteral("&Edit/") + QLatin1String(name))->trigger();
    };
    const auto clickOn = [&view](QGraphicsItem* item) { clickAt(view, pixelOn(view, item)); };
    const std::vector<std::pair<QString, std::function<void()>>> steps {
        { QStringLiteral("adding a line"),
            [&] {
                mode("Add line");
                clickAt(view, linePixel);
            } },
        { QStringLiteral("selecting the line"),
            [&] {
                mode("Selection mode");
                clickOn(onlyItemOfKind<wz::graphics::LineItem>(scene));
            } },
        { QStringLiteral("deleting the line"),
            [&] { QTest::keyClick(view.viewport(), Qt::Key_Delete); } },
        { QStringLiteral("adding a text"),
            [&] {
                mode("Add orthogonal text");
                clickAt(view, textPixel);
            } },
        { QStringLiteral("adding a bracket"),
            [&] {
                mode("Add arc bracket");
                clickAt(view, bracketPixel);
            } },
        { QStringLiteral("selecting the bracket"),
            [&] {
                mode("Selection mode");
                clickOn(onlyItemOfKind<wz::graphics::ArcBracketItem>(scene));
            } },
        { QStringLiteral("selecting the text"),
            [&] { clickOn(onlyItemOfKind<wz::graphics::RectTextItem>(scene)); } },
        { QStringLiteral("pressing the empty canvas"),
            [&] { clickAt(view, emptyPixel(view, 0)); } },
        { QStringLiteral("undoing the bracket"), [&] { mode("Undo"); } },
        { QStringLiteral("selecting a slice"),
            [&] { clickOn(sliceNamed(scene, QStringLiteral("beta"))); } },
        { QStringLiteral("changing its count"),
            [&] {
                auto* count = sheetField<QSpinBox>(editor, QStringLiteral("count"));
                QVERIFY(count);
                count->selectAll();
                QTest::keyClicks(count, QStringLiteral("90"));
                QTest::keyClick(count, Qt::Key_Return);
            } },
    };
    for (const auto& step : steps) {
        verifyScreenAfter(editor, step.first, step.second);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(sliceNamed(scene, QStringLiteral("beta"))->getCount(), 90);
}

// The moc output is included after it because the Q_OBJECT class is defined in this source file
// and not in a header.
WZ_TEST_MAIN(TestEditorEndToEnd)
#include "tst_EditorEndToEnd.moc"
