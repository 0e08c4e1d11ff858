#pragma once

#include "graphics/Color.h"
#include "graphics/CyclicRange.h"

#include <QColor>

#include <algorithm>

// The paint-tree operation over a tree adapter: a copyable value with children() (a
// std::vector of adapters), getLevels() and setColor(const QColor&).

namespace wz {

// Levels of the subtree whose top is node, node counting one.
template <class Adapter> int maxLevels(Adapter node)
{
    int best = 0;
    for (const auto& child : node.children())
        best = std::max(best, maxLevels(child));
    return best + 1;
}

} // namespace wz

namespace wz::graphics::operation {

// Pre-order: every node at depth d < levels gets color + d * step.
template <class Adapter>
void paintTree(Adapter node, const Color& color, const Color& step, int levels)
{
    if (levels <= 0)
        return;
    node.setColor(color.toQColor());
    const Color next = color + step;
    for (const auto& child : node.children())
        paintTree(child, next, step, levels - 1);
}

// levels levels from node down, from begin to end.
template <class Adapter>
void paintTree(Adapter node, const QColor& begin, const QColor& end, int levels)
{
    const Color first(begin);
    const Color step = levels > 1 ? (Color(end) - first) / (levels - 1) : Color(0, 0, 0);
    paintTree(node, first, step, levels);
}

// The gradient spans exactly the depth of node's subtree.
template <class Adapter> void paintTree(Adapter node, const QColor& begin, const QColor& end)
{
    paintTree(node, begin, end, node.getLevels());
}

// The root white, every top-level branch a gradient of its own hue.
template <class Adapter> void paintTreeColors(Adapter root)
{
    root.setColor(QColor(Qt::white));
    const int levels = root.getLevels();
    const auto children = root.children();
    if (children.empty())
        return;
    CyclicRange range = CyclicRange() / static_cast<int>(children.size());
    for (const auto& child : children) {
        const double hue = range.getCenter();
        QColor begin;
        begin.setHslF(hue, 1.0, 0.5, 1.0);
        QColor end;
        end.setHslF(hue, 1.0, 0.9, 1.0);
        paintTree(child, begin, end, levels);
        ++range;
    }
}

} // namespace wz::graphics::operation
