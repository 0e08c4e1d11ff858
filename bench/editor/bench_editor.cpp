// Times the editor's chart file on a chart of 100,000 items: a five-level ring tree of 20,000
// slices (a 12-ary tree), each slice with four annotations of mixed kinds. Save and open go
// through a real editing scene; their parts are timed on their own too (the registry's
// records and the container's write, the container's parse and the registry's load), with
// the closing of the chart, a save of the opened chart and the record loader over items
// without properties. A file of 17,000 rect texts of 1 KB each is opened and painted first,
// with the peak resident memory of each part. Run by hand: bench_editor
// [folder], the files going to a temporary one by default.

#include "app/Allocator.h"
#include "edit/PropertyItem.h"
#include "editor/ItemTypeNumber.h"
#include "editor/JsonDataFile.h"
#include "editor/LoadJson.h"
#include "editor/Scene.h"
#include "tests/edit/PlainItem.h"
#include "tests/editor/EditorRegistry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <memory>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using wz::JsonDataFile;
using wz::edit::PropertyItem;

namespace {

constexpr int sliceCount = 20000;
constexpr int branching = 12;
constexpr int annotationsPerSlice = 4;

QJsonObject record(int id, int parentId, int type, const QJsonObject& data)
{
    return { { QStringLiteral("id"), id }, { QStringLiteral("parent-id"), parentId },
        { QStringLiteral("type"), type }, { QStringLiteral("data"), data } };
}

QJsonObject sliceData(int index)
{
    return { { QStringLiteral("count"), 1 + index % 7 }, { QStringLiteral("radius"), 20.0 },
        { QStringLiteral("text.text"), QStringLiteral("Taxon %1").arg(index) },
        { QStringLiteral("fill.color"), QStringLiteral("#ff80a0c0") } };
}

// The first values the editor gives a new annotation of the kind.
QJsonObject annotationData(int type, int index)
{
    const QString text = QStringLiteral("Note %1").arg(index);
    switch (type) {
    case wz::edit::ArcTextType:
        return { { QStringLiteral("text"), text }, { QStringLiteral("radius"), 10.0 } };
    case wz::edit::ArcBracketType:
        return { { QStringLiteral("radius"), 15.0 }, { QStringLiteral("tip-length"), 5.0 } };
    case wz::edit::RectTextType:
        return { { QStringLiteral("text"), text }, { QStringLiteral("position.x"), 30.0 } };
    case wz::edit::LineType:
        return { { QStringLiteral("end.x"), 40.0 }, { QStringLiteral("end.y"), -20.0 } };
    default:
        return { { QStringLiteral("rotation"), 45.0 } };
    }
}

// Slice i hangs below slice (i - 1) / 12, so 20,000 slices fill five levels; its four
// annotations take four of the five kinds in turn.
QJsonArray chartRecords()
{
    constexpr std::array<int, 5> kinds { wz::edit::ArcTextType, wz::edit::ArcBracketType,
        wz::edit::RectTextType, wz::edit::LineType, wz::edit::SubSpaceType };
    QJsonArray records;
    int nextId = sliceCount + 1;
    for (int slice = 0; slice < sliceCount; ++slice) {
        const int parentId = slice == 0 ? 0 : 1 + (slice - 1) / branching;
        records.append(record(slice + 1, parentId, wz::edit::PieChartTextType, sliceData(slice)));
        for (int k = 0; k < annotationsPerSlice; ++k) {
            const int type = kinds[std::size_t((slice + k) % int(kinds.size()))];
            records.append(record(nextId++, slice + 1, type, annotationData(type, slice)));
        }
    }
    return records;
}

struct PlainAdapter {
    PropertyItem::Id* lastId;

    std::shared_ptr<PropertyItem> createItem(int type)
    {
        return std::make_shared<wz::test::PlainItem>(++*lastId, type);
    }
    void setParent(PropertyItem::Id, PropertyItem::Id) { }
};

long long ms(QElapsedTimer& timer)
{
    return static_cast<long long>(timer.restart());
}

double peakResidentMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

constexpr int longTextCount = 17000;

// Rect texts of about 1 KB each at the top level, in rows of 100.
QJsonArray longTextRecords()
{
    const QString words = QStringLiteral("Bacteria Archaea Eukaryota ").repeated(37);
    QJsonArray records;
    for (int i = 0; i < longTextCount; ++i) {
        const QJsonObject data { { QStringLiteral("text"), QString::number(i) + words },
            { QStringLiteral("position.x"), 20000.0 * (i % 100) },
            { QStringLiteral("position.y"), 40.0 * (i / 100) } };
        records.append(record(i + 1, 0, wz::edit::RectTextType, data));
    }
    return records;
}

// The whole canvas drawn into a window-sized image, as the editor shows a fitted chart.
void paintCanvas(wz::edit::Scene& scene)
{
    QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    scene.render(&painter, QRectF(), QRectF(), Qt::KeepAspectRatio);
}

void benchLongTexts(const JsonDataFile::Info& info)
{
    JsonDataFile::save(info, longTextRecords());
    wz::edit::Scene scene(new wz::test::EditorRegistry());
    QElapsedTimer timer;
    timer.start();
    scene.loadFromFile(info);
    QCoreApplication::processEvents();
    const long long openMs = ms(timer);
    paintCanvas(scene);
    const long long paintMs = ms(timer);
    std::printf("%d rect texts of 1 KB, %lld bytes: open %lld ms, paint %lld ms; peak resident "
                "memory %.0f MiB\n",
        longTextCount, static_cast<long long>(QFileInfo(info.fileName).size()), openMs, paintMs,
        peakResidentMiB());
}

// A peak resident memory only grows, so the texts' file is opened in a process of its own,
// before anything else.
void benchLongTextsApart(const JsonDataFile::Info& info, int argc, char** argv)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        QApplication application(argc, argv);
        benchLongTexts(info);
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    const bool finished = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
    if (!finished)
        std::printf("%d rect texts of 1 KB: the run did not finish\n", longTextCount);
}

} // namespace

int main(int argc, char** argv)
{
    wz::mergeFreedBlocksAtOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const auto info = [&folder](const char* name) {
        return JsonDataFile::Info(
            QDir(folder).filePath(QString::fromLatin1(name)), QStringLiteral("vorlan-piechart"), 1);
    };
    benchLongTextsApart(info("long-texts.pie"), argc, argv);
    QApplication application(argc, argv);
    wz::edit::Scene scene(new wz::test::EditorRegistry());
    wz::edit::GraphicsItemManager& registry = scene.getManager();

    QElapsedTimer timer;
    timer.start();
    registry.fromJson(chartRecords());
    const long long buildMs = ms(timer);
    // The scene polishes new items in the event loop's next pass, as the editor's loop does
    // before the chart is shown; until then each deleted item is looked up among them.
    QCoreApplication::processEvents();
    const long long polishMs = ms(timer);

    scene.saveToFile(info("chart.pie"));
    const long long saveMs = ms(timer);
    const QJsonArray records = registry.toJson();
    const long long recordsMs = ms(timer);
    JsonDataFile::save(info("parts.pie"), records);
    const long long writeMs = ms(timer);

    scene.reset();
    const long long closeMs = ms(timer);
    scene.loadFromFile(info("chart.pie"));
    const long long openMs = ms(timer);
    QCoreApplication::processEvents();
    const long long openPolishMs = ms(timer);
    // As after an open: the fit has built every text's outline once.
    scene.saveToFile(info("again.pie"));
    const long long saveAfterOpenMs = ms(timer);

    const JsonDataFile file(info("chart.pie"));
    const long long parseMs = ms(timer);
    scene.reset();
    timer.restart();
    registry.fromJson(file.data());
    const long long loadMs = ms(timer);

    PropertyItem::Id lastId = 0;
    wz::edit::loadJson(PlainAdapter { &lastId }, file.data());
    const long long plainMs = ms(timer);

    std::printf("%d items, %lld bytes; built from short records in %lld ms, polished in %lld "
                "ms\n",
        int(records.size()), static_cast<long long>(QFileInfo(info("chart.pie").fileName).size()),
        buildMs, polishMs);
    std::printf("save: %lld ms; its records %lld ms, the container's write %lld ms\n", saveMs,
        recordsMs, writeMs);
    std::printf("close: %lld ms\n", closeMs);
    std::printf("open: %lld ms, then polished in %lld ms; the container's parse %lld ms, the "
                "registry's load %lld ms\n",
        openMs, openPolishMs, parseMs, loadMs);
    std::printf("save of the opened chart: %lld ms\n", saveAfterOpenMs);
    std::printf("loader, items without properties: %lld ms (%lld items)\n", plainMs,
        static_cast<long long>(lastId));
    std::printf("peak resident memory of the %d items' runs: %.0f MiB\n", int(records.size()),
        peakResidentMiB());
    return 0;
}
