/*
 * Opens a small chart through the File menu of a real window and checks on the grabbed screen that
 * the root and its three branches show their colours. The chart file is written and the file
 * dialog scripted first; the test then polls wrongSlice(), which samples each slice's points,
 * takes their commonest colour and compares it with the expected one. The last grab is saved
 * before the colours are judged, so a run that fails on a colour still leaves its picture.
 */
#include "graphics/DynamicListCast.h"
#include "resources/Resources.h"
#include "tests/support/DialogScript.h"
#include "tests/support/WidgetTestMain.h"
#include "tests/viewer/tst_MainWindowSupport.h"
#include "viewer/MainWindow.h"
#include "viewer/PieChartItem.h"
#include "viewer/Scene.h"
#include "viewer/View.h"

#include <QAction>
#include <QDir>
#include <QHash>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <utility>
#include <vector>

using Vorlan::Viewer::MainWindow;
using Vorlan::Viewer::PieChartItem;
using Vorlan::Viewer::View;

namespace {

// The colour most of the slice's pixels show; its label and outline cover only a few.
QColor mostCommonColor(const QImage& shot, const QVector<QPoint>& points)
{
    QHash<QRgb, int> counts;
    for (const QPoint& point : points)
        ++counts[shot.pixel(point)];
    // A key missing from the hash counts as 0, so the first colour met replaces this start value.
    // With no points at all the result is black.
    QRgb best = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(best))
            best = it.key();
    }
    return QColor(best);
}

bool isClose(const QColor& actual, const QColor& expected)
{
    // The allowed difference holds for each channel by itself: 252 passes for an expected 255, 251
    // does not. Alpha is not compared.
    constexpr int tolerance = 3;
    return qAbs(actual.red() - expected.red()) <= tolerance
        && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// Each slice with the colour it must show.
using Slices = std::vector<std::pair<PieChartItem*, QColor>>;

// The first slice the shot does not show in its colour, described; empty when all are right.
QString wrongSlice(const QImage& shot, const QWidget& window, View& view, const Slices& slices)
{
    for (const auto& [slice, expected] : slices) {
        QVector<QPoint> points;
        for (const QPoint& point : wz::test::pointsOnSlice(view, slice, 3))
            points.append(view.viewport()->mapTo(&window, point));
        const QString name = slice->getText().getText();
        // On a grid of 3 pixels a point stands for 9, so the 51 points needed are about 460 pixels
        // of slice. This also keeps an empty list from mostCommonColor().
        if (points.size() <= 50)
            return QStringLiteral("%1 covers only %2 points").arg(name).arg(points.size());
        const QColor shown = mostCommonColor(shot, points);
        if (!isClose(shown, expected))
            return QStringLiteral("%1 shows %2, not %3").arg(name, shown.name(), expected.name());
    }
    return QString();
}

} // namespace

class TestMainWindowScreenshot : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { wz::initResources(); }
    void opensChartThroughFileMenu();
};

void TestMainWindowScreenshot::opensChartThroughFileMenu()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString chart = dir.filePath(QStringLiteral("chart.piechart"));
    wz::test::writeChartOntology(chart, wz::test::smallChart());

    MainWindow window(nullptr);
    window.resize(1000, 720);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    wz::test::DialogScript script;
    // The answer is queued before the trigger, since isComplete() is asked as soon as the trigger
    // returns.
    script.chooseFile(chart);
    wz::test::menuAction(window, QStringLiteral("&File"), QStringLiteral("Open"))->trigger();
    QVERIFY2(script.isComplete(), qPrintable(script.unexpected().join(QLatin1Char('\n'))));
    QCOMPARE(window.windowTitle(), QStringLiteral("Vorlan Piechart Viewer"));
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Taxonomy classification."));

    auto* view = window.findChild<View*>();
    PieChartItem* root = view->getScene()->getRootItem();
    QVERIFY(root);
    // The root is white; its three branches split the hue circle in file order.
    Slices slices { { root, Qt::white } };
    const QStringList branches = { "alpha", "beta", "gamma" };
    for (PieChartItem* child : wz::dynamicListCast<PieChartItem>(root->childItems())) {
        const int index = branches.indexOf(child->getText().getText());
        QVERIFY(index >= 0);
        // Each branch takes the middle of its third of the hue circle: alpha 0.5 / 3 is 60
        // degrees, beta 180 and gamma 300.
        slices.push_back({ child, QColor::fromHslF((index + 0.5) / branches.size(), 1.0, 0.5) });
    }
    // The loop above would pass over an empty child list without a complaint; the count demands
    // the root and three branches.
    QCOMPARE(slices.size(), std::size_t(4));

    // The screen shows the chart once the window's paint has reached the X server.
    QImage shot;
    QString wrong;
    // Each try overwrites shot and wrong, so the checks below work on the last grab and its
    // message.
    const bool shown = QTest::qWaitFor([&] {
        shot = window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
        wrong = wrongSlice(shot, window, *view, slices);
        return wrong.isEmpty();
    });
    QVERIFY(!shot.isNull());
    QVERIFY(QDir().mkpath(QStringLiteral(WZ_TEST_OUTPUT_DIR)));
    QVERIFY(shot.save(QDir(QStringLiteral(WZ_TEST_OUTPUT_DIR)).filePath("viewer-window.png")));
    QVERIFY2(shown, qPrintable(wrong));
}

WZ_TEST_MAIN(TestMainWindowScreenshot)
#include "tst_MainWindowScreenshot.moc"
