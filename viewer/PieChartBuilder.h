#pragma once

#include "graphics/CountItem.h"
#include "ontology/Reader.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace Qel::Ontology {
class Ontology;
}

namespace Vorlan::Viewer {

class PieChartItem;

// Reads the subtree below one position of an ontology file into a ring chart: one slice per
// node down to a level limit, without the nodes whose share of the chart root's count is
// below a minimum, one hue per top-level branch. The caller takes the root after read().
class PieChartBuilder : public Qel::Ontology::Reader {
public:
    PieChartBuilder(const Qel::Ontology::Ontology& ontology, const Position& position);
    ~PieChartBuilder() override;

    // 0 or less keeps the current limit.
    void setMaxLevels(int levels);
    void setMinPercentage(double percent);

    // The chart once read() has completed, else null.
    PieChartItem* rootItem() const;

    void openNode(
        const QString& id, const QMap<QString, QVariant>& data, const Position& position) override;
    void closeNode(const QString& id, const QMap<QString, QVariant>& data) override;

    PieChartItem* getItem() const;
    // The scientific name, even an empty one; the id only when the node has none.
    QString getName(const QString& id, const QMap<QString, QVariant>& data) const;
    void applyColor();

private:
    bool isDropped(qint64 count) const;
    bool isSkipping() const;
    void finishChart();

    int levelLimit_ = 10;
    int depth_ = 0;
    double minFraction_ = 0.0;
    std::vector<PieChartItem*> itemStack_;
    PieChartItem* root_ = nullptr;
    qint64 rootCount_ = 0;
    // Depth of the dropped node whose subtree is being passed over; 0 when none.
    int droppedDepth_ = 0;
    bool complete_ = false;
    // Lays the chart out once at the end instead of after every attach.
    std::optional<wz::graphics::CountItem::LayoutDeferral> layoutDeferral_;
};

} // namespace Vorlan::Viewer
