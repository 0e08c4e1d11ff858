// Times the chart file container and the record loader on 100,000 item records shaped like
// those of a chart (a five-level tree, each record with a data object of a slice's size): the
// container's write and its parse, then the loader's two passes over items with no
// properties. Run by hand: bench_editor [folder], the file going to a temporary one by default.

#include "edit/PropertyItem.h"
#include "editor/JsonDataFile.h"
#include "editor/LoadJson.h"
#include "tests/edit/PlainItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using wz::JsonDataFile;
using wz::edit::PropertyItem;
using wz::test::PlainItem;

namespace {

constexpr int recordCount = 100000;

QJsonObject sliceData(int index)
{
    return QJsonObject { { QStringLiteral("order"), index }, { QStringLiteral("count"), index * 3 },
        { QStringLiteral("radius"), 40.0 },
        { QStringLiteral("border"),
            QJsonObject { { QStringLiteral("color"), QStringLiteral("#ff000000") },
                { QStringLiteral("width"), 1.0 }, { QStringLiteral("style"), 1 } } },
        { QStringLiteral("fill"),
            QJsonObject { { QStringLiteral("color"), QStringLiteral("#ff80a0c0") },
                { QStringLiteral("style"), 1 } } },
        { QStringLiteral("text"),
            QJsonObject { { QStringLiteral("text"), QStringLiteral("Taxon %1").arg(index) },
                { QStringLiteral("font"), QStringLiteral("Sans,11,-1,5,50,0,0,0,0,0") } } } };
}

// Trees of 341 records, a 4-ary heap of five levels each.
QJsonArray records()
{
    constexpr int treeSize = 1 + 4 + 16 + 64 + 256;
    QJsonArray array;
    for (int id = 1; id <= recordCount; ++id) {
        const int local = (id - 1) % treeSize;
        const int parent = local == 0 ? 0 : id - local + (local - 1) / 4;
        array.append(
            QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("parent-id"), parent },
                { QStringLiteral("type"), 2 }, { QStringLiteral("data"), sliceData(id) } });
    }
    return array;
}

struct Adapter {
    PropertyItem::Id* lastId;
    long long* attaches;

    std::shared_ptr<PropertyItem> createItem(int type)
    {
        return std::make_shared<PlainItem>(++*lastId, type);
    }
    void setParent(PropertyItem::Id, PropertyItem::Id) { ++*attaches; }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const JsonDataFile::Info info(
        QDir(folder).filePath(QStringLiteral("bench.pie")), QStringLiteral("vorlan-piechart"), 1);
    const QJsonArray data = records();

    QElapsedTimer timer;
    timer.start();
    JsonDataFile::save(info, data);
    const qint64 writeMs = timer.restart();
    const JsonDataFile file(info);
    const qint64 parseMs = timer.restart();
    PropertyItem::Id lastId = 0;
    long long attaches = 0;
    wz::edit::loadJson(Adapter { &lastId, &attaches }, file.data());
    const qint64 loadMs = timer.elapsed();

    std::printf("%d records, %lld bytes\n", recordCount,
        static_cast<long long>(QFileInfo(info.fileName).size()));
    std::printf("container write: %lld ms\ncontainer parse: %lld ms\n",
        static_cast<long long>(writeMs), static_cast<long long>(parseMs));
    std::printf("loader, plain items: %lld ms (%lld items, %lld attaches)\n",
        static_cast<long long>(loadMs), static_cast<long long>(lastId), attaches);
    return 0;
}
