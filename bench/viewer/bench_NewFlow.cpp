// Times File > New of the real viewer window for a taxon-id list: the first New (download
// of the taxonomy dump, unpacking, the NCBI ontology, the chart) and a second New (the chart
// only), each until the chart is shown. Meanwhile it measures how responsive the
// user-interface thread stays: the longest gap between ticks of a 10 ms timer and between
// repaints of the progress dialog.
//
//   bench_viewer_newflow <taxon-id list> <data folder>
//
// Run it through bench_new_flow.sh, which makes a real-size synthetic dump, serves it from a
// local FTP server and points VORLAN_TAXONOMY_FTP at it.

#include "app/Allocator.h"
#include "app/Settings.h"
#include "resources/Resources.h"
#include "viewer/Browser.h"
#include "viewer/MainWindow.h"
#include "viewer/NewPiechartWizard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWizard>

#include <algorithm>
#include <cstdio>

using Vorlan::Viewer::MainWindow;
using Vorlan::Viewer::NewPiechartWizard;

namespace {

// Longest gap between events of one kind, and how many there were.
class Gaps {
public:
    void note()
    {
        if (clock_.isValid())
            longest_ = std::max(longest_, clock_.restart());
        else
            clock_.start();
        ++count_;
    }
    void reset()
    {
        clock_.invalidate();
        longest_ = 0;
        count_ = 0;
    }
    qint64 longest() const { return longest_; }
    int count() const { return count_; }

private:
    QElapsedTimer clock_;
    qint64 longest_ = 0;
    int count_ = 0;
};

// Counts the repaints of the progress dialog's widgets.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Paint && widget
            && widget->window()->windowTitle() == QLatin1String("Generating piechart")) {
            gaps.note();
            sinceLastPaint.start();
        }
        return false;
    }
    Gaps gaps;
    QElapsedTimer sinceLastPaint;
};

QAction* newAction(MainWindow& window)
{
    for (QAction* menu : window.menuBar()->actions()) {
        if (menu->menu() && menu->text() == QLatin1String("&File"))
            return menu->menu()->actions().first();
    }
    return nullptr;
}

// Fills in the wizard for a one-column id list as soon as it comes up.
void answerWizard(const QString& ids)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, ids] {
        auto* wizard = qobject_cast<QWizard*>(QApplication::activeModalWidget());
        if (!wizard)
            return;
        timer->deleteLater();
        wizard->setField(NewPiechartWizard::Field::inputTypeTaxids, true);
        wizard->next();
        wizard->setField(NewPiechartWizard::Field::taxidsSourceFilename, ids);
        wizard->button(QWizard::FinishButton)->click();
    });
    timer->start(10);
}

void runNew(MainWindow& window, const QString& ids, const char* name, PaintWatch& paints)
{
    Gaps ticks;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ticks.note(); });
    ticker.start(10);
    paints.gaps.reset();
    answerWizard(ids);

    QElapsedTimer timer;
    timer.start();
    newAction(window)->trigger();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double afterDialog = paints.sinceLastPaint.nsecsElapsed() / 1e9;
    auto* browser = window.findChild<Vorlan::Viewer::Browser*>();
    const int topLevel
        = browser->topLevelItemCount() == 1 ? browser->topLevelItem(0)->childCount() : -1;
    std::printf(
        "%-12s %8.2f s until the chart is shown (%d top-level slices)\n", name, seconds, topLevel);
    std::printf("%-12s longest gap between 10 ms timer ticks %5lld ms (%d ticks)\n", "",
        ticks.longest(), ticks.count());
    std::printf("%-12s longest gap between dialog repaints    %5lld ms (%d repaints)\n", "",
        paints.gaps.longest(), paints.gaps.count());
    std::printf(
        "%-12s %8.2f s from the dialog's last repaint to the chart shown\n", "", afterDialog);
    std::fflush(stdout);
    // Let the finished task go before the next New.
    QElapsedTimer wait;
    wait.start();
    while (window.hasBuildTask() && wait.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does.
    wz::mergeFreedBlocksAtOnce();
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <taxon-id list> <data folder>\n", argv[0]);
        return 2;
    }
    wz::initResources();
    const QString ids = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString data = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir(data).remove(QStringLiteral("ncbi.ontology"));
    Vorlan::App::Settings::setPath(data);

    PaintWatch paints;
    application.installEventFilter(&paints);
    MainWindow window(nullptr);
    window.show();
    runNew(window, ids, "first New", paints);
    // The chart of the first New is modified: the second New asks to save it first.
    auto* answerNo = new QTimer;
    QObject::connect(answerNo, &QTimer::timeout, [answerNo] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->windowTitle() != QLatin1String("Save piechart"))
            return;
        answerNo->deleteLater();
        for (auto* button : modal->findChildren<QAbstractButton*>()) {
            if (button->text().remove(QLatin1Char('&')) == QLatin1String("No"))
                button->click();
        }
    });
    answerNo->start(10);
    runNew(window, ids, "second New", paints);
    return 0;
}
