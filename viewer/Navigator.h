#pragma once

#include "ontology/Position.h"

#include <QStack>

namespace Vorlan::Viewer {

class PieChartItem;

// Where the shown chart starts in the chart file, and the positions to step back out to.
class Navigator {
public:
    using Position = Qel::Ontology::Position;

    Navigator() = default;

    Position getCurrentPosition() const;
    // Climbs at most `levels` steps, fewer when the history runs out.
    void goToUpperLevel(int levels);
    // Moves to the item's node, remembering its ancestors; null goes to the file's root.
    void goToLevel(PieChartItem* item);
    void goToRoot();
    bool isAtRoot() const;

private:
    QStack<Position> history_;
    Position current_;
};

} // namespace Vorlan::Viewer
