#include "viewer/PieChartBuilder.h"

#include "graphics/DrawableText.h"
#include "graphics/ItemTreeAdapter.h"
#include "graphics/PaintTree.h"
#include "ontology/DataKey.h"
#include "viewer/PieChartItem.h"

namespace Vorlan::Viewer {

namespace {

qint64 accumulatedCount(const QMap<QString, QVariant>& data)
{
    return data.value(Qel::Ontology::DataKey::ACCUM_COUNT).toLongLong();
}

// A slice keeps its colour for its own paint in selection colours, not in its brush.
using SliceTree = wz::graphics::ItemTreeAdapter<PieChartItem, &PieChartItem::setColor>;

} // namespace

PieChartBuilder::PieChartBuilder(const Qel::Ontology::Ontology& ontology, const Position& position)
    : Reader(ontology, position)
{
}

// After a failed read the chart was never handed out; every item made hangs below the root.
PieChartBuilder::~PieChartBuilder()
{
    if (!complete_)
        delete root_;
}

void PieChartBuilder::setMaxLevels(int levels)
{
    if (levels > 0)
        levelLimit_ = levels;
}

void PieChartBuilder::setMinPercentage(double percent)
{
    minFraction_ = percent / 100;
}

PieChartItem* PieChartBuilder::rootItem() const
{
    return complete_ ? root_ : nullptr;
}

// Whether a node is dropped depends only on its own accumulated count, known when it opens:
// a dropped node's subtree gets no items at all, and a kept node joins its parent at once,
// before it has children, so attaching never walks a subtree. The parent's own count ends
// the same: its accumulated count less the totals of its kept children.
void PieChartBuilder::openNode(
    const QString& id, const QMap<QString, QVariant>& data, const Position& position)
{
    ++depth_;
    if (depth_ > levelLimit_ || isSkipping())
        return;
    const qint64 count = accumulatedCount(data);
    const bool isRoot = itemStack_.empty();
    if (!isRoot && isDropped(count)) {
        droppedDepth_ = depth_;
        return;
    }
    auto* item = new PieChartItem(count);
    item->setPosition(position);
    item->setId(id);
    item->setText(wz::graphics::DrawableText(getName(id, data)));
    if (isRoot) {
        layoutDeferral_.emplace();
        rootCount_ = count;
        root_ = item;
    } else {
        getItem()->addChild(item);
    }
    itemStack_.push_back(item);
}

void PieChartBuilder::closeNode(const QString& /*id*/, const QMap<QString, QVariant>& /*data*/)
{
    const bool hasItem = depth_ <= levelLimit_ && !isSkipping();
    if (droppedDepth_ == depth_)
        droppedDepth_ = 0;
    --depth_;
    if (!hasItem)
        return;
    itemStack_.pop_back();
    if (itemStack_.empty())
        finishChart();
}

PieChartItem* PieChartBuilder::getItem() const
{
    return itemStack_.empty() ? nullptr : itemStack_.back();
}

QString PieChartBuilder::getName(const QString& id, const QMap<QString, QVariant>& data) const
{
    const auto name = data.constFind(Qel::Ontology::DataKey::SCIENTIFIC_NAME);
    return name == data.constEnd() ? id : name.value().toString();
}

void PieChartBuilder::applyColor()
{
    wz::graphics::operation::paintTreeColors(SliceTree(root_));
}

bool PieChartBuilder::isDropped(qint64 count) const
{
    return count <= 0 || minFraction_ > static_cast<double>(count) / rootCount_;
}

bool PieChartBuilder::isSkipping() const
{
    return droppedDepth_ > 0;
}

void PieChartBuilder::finishChart()
{
    applyColor();
    layoutDeferral_.reset();
    complete_ = true;
}

} // namespace Vorlan::Viewer
