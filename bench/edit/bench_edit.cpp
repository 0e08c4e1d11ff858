// Times the property model on a set shaped like the property list of a top-level ring slice:
// 19 leaves over plain values in nested sets (one font, four colours, four options), written
// to its JSON form and read back, and every leaf looked up by its path. Then editable items
// over real slices: 10,000 slices attached below one ring through setParent, and the item
// records of 100,000 slices written and read back. Then one undo step over 100,000 items of
// that set against an in-bench manager (their snapshots, its close and its undo) and the property
// sheet rebuilt for a top-level slice. Run by hand: bench_edit, or bench_edit <repeats>.

#include "edit/PropertiesWidget.h"
#include "edit/PropertySet.h"
#include "edit/UndoManager.h"
#include "graphics/CountItem.h"
#include "graphics/PieChartTextItem.h"
#include "resources/Resources.h"
#include "tests/edit/PlainProperties.h"
#include "tests/edit/SliceManager.h"
#include "tests/edit/SliceWrapper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

using wz::edit::PropertySet;
using wz::graphics::PieChartTextItem;
using namespace wz::test;

namespace {

// An option table of that many entries, as a pen style (6) or a brush style (15) has.
QStringList styleTexts(int count)
{
    QStringList texts;
    for (int id = 0; id < count; ++id)
        texts << QStringLiteral("Style %1").arg(id);
    return texts;
}

QFont labelFont()
{
    const QStringList families = QFontDatabase().families();
    return QFont(families.isEmpty() ? QFont().family() : families.first(), 11);
}

void addPen(PropertySet::Builder& builder, const QString& path, const QColor& color)
{
    builder.openSet(infoOf(path))
        .prop<PlainColor>(infoOf(path + QStringLiteral(".color")), color)
        .prop<PlainInteger>(infoOf(path + QStringLiteral(".width")), 1)
        .prop<PlainOption>(infoOf(path + QStringLiteral(".style")), styleTexts(6), 1)
        .closeSet();
}

void addBrush(PropertySet::Builder& builder, const QString& path, const QColor& color)
{
    builder.openSet(infoOf(path))
        .prop<PlainColor>(infoOf(path + QStringLiteral(".color")), color)
        .prop<PlainOption>(infoOf(path + QStringLiteral(".style")), styleTexts(15), 1)
        .closeSet();
}

void buildSlice(PropertySet& slice)
{
    auto builder = slice.beginProperties();
    builder.openSet(infoOf(QStringLiteral("position")))
        .prop<PlainDouble>(infoOf(QStringLiteral("position.x")), 12.5)
        .prop<PlainDouble>(infoOf(QStringLiteral("position.y")), -3.25)
        .closeSet()
        .prop<PlainDoubleAngle>(infoOf(QStringLiteral("rotation")), 30.0)
        .prop<PlainInteger>(infoOf(QStringLiteral("order")), 1)
        .prop<PlainInteger>(infoOf(QStringLiteral("count")), Q_INT64_C(3000000000))
        .prop<PlainDoublePositive>(infoOf(QStringLiteral("radius")), 30.0);
    addPen(builder, QStringLiteral("border"), QColor(0, 0, 0, 200));
    addBrush(builder, QStringLiteral("fill"), QColor(52, 101, 164));
    builder.openSet(infoOf(QStringLiteral("text")))
        .prop<PlainString>(infoOf(QStringLiteral("text.text")), QStringLiteral("Bacteria 42.0%"))
        .prop<PlainFont>(infoOf(QStringLiteral("text.font")), labelFont());
    addPen(builder, QStringLiteral("text.pen"), QColor(255, 255, 255));
    addBrush(builder, QStringLiteral("text.brush"), QColor(0, 0, 0, 128));
    builder.closeSet().prop<PlainBool>(infoOf(QStringLiteral("show")), true).endProperties();
}

QStringList leafPaths(const PropertySet& set)
{
    QStringList paths;
    for (auto leaf = set.getBasicProperties(); !leaf.atEnd(); ++leaf)
        paths << leaf.current->info.path;
    return paths;
}

double elapsedMs(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

void report(const char* what, double ms, long long operations, double targetMs)
{
    std::printf("%-40s %9.1f ms  (%7.3f us each; target %6.0f ms: %s)\n", what, ms,
        ms * 1000.0 / double(operations), targetMs, ms <= targetMs ? "met" : "MISSED");
}

// False when the set did not keep its values.
bool timePlainSet(int repeats)
{
    PropertySet slice;
    buildSlice(slice);
    const QStringList paths = leafPaths(slice);
    std::printf("a slice of %d leaves, %d repeats\n", int(paths.size()), repeats);

    QElapsedTimer timer;
    timer.start();
    QJsonValue saved;
    for (int i = 0; i < repeats; ++i)
        saved = slice.getJsonValue();
    report("written to JSON", elapsedMs(timer), repeats, 1000);

    timer.restart();
    for (int i = 0; i < repeats; ++i)
        slice.setJsonValue(saved);
    report("read back from JSON", elapsedMs(timer), repeats, 1500);

    timer.restart();
    int found = 0;
    for (int i = 0; i < repeats; ++i) {
        for (const QString& path : paths)
            found += slice.findBasicProperty(path) ? 1 : 0;
    }
    report("each path looked up", elapsedMs(timer), (long long)repeats * paths.size(), 500);
    return found == repeats * paths.size() && slice.getJsonValue() == saved;
}

// Slices of the scene, each with a count, a thickness and a label.
std::vector<PieChartTextItem*> addSlices(QGraphicsScene& scene, int count)
{
    std::vector<PieChartTextItem*> slices;
    for (int i = 0; i < count; ++i) {
        auto* slice = new PieChartTextItem;
        slice->setCount(i + 1);
        slice->setRadiusOffset(20);
        slice->setText(wz::graphics::DrawableText(QStringLiteral("Taxon %1").arg(i)));
        scene.addItem(slice);
        slices.push_back(slice);
    }
    return slices;
}

// False when a slice did not end up below the ring.
bool timeAttach(int count)
{
    QGraphicsScene scene;
    auto* ring = new PieChartTextItem;
    scene.addItem(ring);
    const auto slices = addSlices(scene, count);
    SliceWrapper ringWrapper(*ring, 1, 0);

    QElapsedTimer timer;
    timer.start();
    {
        wz::graphics::CountItem::LayoutDeferral deferral;
        for (int i = 0; i < count; ++i)
            SliceWrapper(*slices[i], i + 2, 0).setParent(&ringWrapper);
    }
    report("slices attached through setParent", elapsedMs(timer), count, 1000);
    return ring->childItems().size() == count;
}

// False when a record read back does not give the same record.
bool timeRecords(int count)
{
    QGraphicsScene scene;
    const auto slices = addSlices(scene, count);

    QElapsedTimer timer;
    timer.start();
    QJsonArray records;
    for (int i = 0; i < count; ++i)
        records.append(SliceWrapper(*slices[i], i + 1, 0).getJsonValue());
    report("item records written", elapsedMs(timer), count, 2000);

    const auto fresh = addSlices(scene, count);
    timer.restart();
    for (int i = 0; i < count; ++i)
        SliceWrapper(*fresh[i], i + 1, 0).setJsonValue(records.at(i));
    report("item records read back", elapsedMs(timer), count, 3000);

    for (int i = 0; i < count; i += 997) {
        if (SliceWrapper(*fresh[i], i + 1, 0).getJsonValue() != records.at(i))
            return false;
    }
    return true;
}

// An item with the slice-shaped set of plain values.
class PlainSliceItem : public wz::edit::PropertyItem {
public:
    explicit PlainSliceItem(Id id)
        : id_(id)
    {
        buildSlice(*this);
    }

    Id getId() const override { return id_; }
    int getType() const override { return 1; }

private:
    const Id id_;
};

// Holds plain slice items by id, so that the undo manager's own work is what is timed.
class PlainSliceManager : public wz::edit::ItemManager {
public:
    using Id = wz::edit::PropertyItem::Id;

    std::shared_ptr<wz::edit::PropertyItem> getItem(Id id) override
    {
        const auto found = items_.find(id);
        return found == items_.end() ? nullptr : found->second;
    }
    std::shared_ptr<wz::edit::PropertyItem> createItem(int type) override
    {
        return createItem(Id(items_.size()) + 1, type);
    }
    std::shared_ptr<wz::edit::PropertyItem> createItem(Id id, int /*type*/) override
    {
        auto& item = items_[id];
        item = std::make_shared<PlainSliceItem>(id);
        return item;
    }
    void deleteItem(Id id) override { items_.erase(id); }

private:
    std::unordered_map<Id, std::shared_ptr<wz::edit::PropertyItem>> items_;
};

// False when undo did not bring every count back.
bool timeUndoStep(int count)
{
    PlainSliceManager manager;
    wz::edit::UndoManager undo(manager);
    for (int i = 0; i < count; ++i)
        manager.createItem(1);
    const QString path = QStringLiteral("count");
    std::printf("%d items of %d saved values\n", count,
        int(PropertySet::Data(*manager.getItem(1)).values.size()));

    QElapsedTimer timer;
    timer.start();
    undo.changeBegin();
    for (int id = 1; id <= count; ++id) {
        const auto item = manager.getItem(id);
        undo.changeItem(*item);
        item->setPropertyValue(path, id);
    }
    report("items snapshotted and changed", elapsedMs(timer), count, 1000);

    timer.restart();
    undo.changeEnd();
    report("the step closed", elapsedMs(timer), count, 1000);

    timer.restart();
    undo.undo();
    report("the step undone", elapsedMs(timer), count, 1000);
    for (int id = 1; id <= count; id += 997) {
        if (manager.getItem(id)->getPropertyValue(path) != QVariant(Q_INT64_C(3000000000)))
            return false;
    }
    return !undo.hasChanged();
}

// False when the sheet shows nothing.
bool timeSheetRebuild(int repeats)
{
    QGraphicsScene scene;
    SliceManager manager(scene);
    wz::edit::UndoManager undo(manager);
    const auto slice = manager.createItem(SliceWrapper::TypeId);
    wz::edit::PropertiesWidget sheet(undo);
    sheet.show();

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeats; ++i)
        sheet.slotSetSelection(slice->getId());
    report("sheet rebuilt for a top-level slice", elapsedMs(timer) / repeats, 1, 15);
    return sheet.isEnabled();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    wz::initResources();
    const int repeats = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;

    if (!timePlainSet(repeats)) {
        std::printf("the set did not keep its values\n");
        return 1;
    }
    if (!timeAttach(10000)) {
        std::printf("a slice was not attached\n");
        return 1;
    }
    if (!timeRecords(100000)) {
        std::printf("a record did not survive\n");
        return 1;
    }
    if (!timeUndoStep(100000)) {
        std::printf("undo did not restore the slices\n");
        return 1;
    }
    if (!timeSheetRebuild(200)) {
        std::printf("the sheet showed nothing\n");
        return 1;
    }
    return 0;
}
