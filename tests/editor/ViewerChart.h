#pragma once

#include "graphics/DrawableText.h"
#include "viewer/PieChartItem.h"

#include <QColor>
#include <QString>

#include <memory>

namespace wz::test {

// A viewer chart as the chart builder leaves it, small enough to check slice by slice:
// root { a { a1 }, b }. Every slice has its own colour with alpha, thickness and order; a1
// counts one above 2^31 and b a little more, so that a and b share the ring.
struct ViewerChart {
    using Slice = Vorlan::Viewer::PieChartItem;

    static constexpr qint64 bigCount = (qint64(1) << 31) + 1;
    static constexpr qint64 bCount = qint64(3) << 30;

    ViewerChart()
        : root(new Slice(bigCount + 5 + bCount + 3))
    {
        a = addSlice(*root, QStringLiteral("a"), bigCount + 5, QColor(200, 30, 40, 120), 25, 3);
        a1 = addSlice(*a, QStringLiteral("a1"), bigCount, QColor(10, 150, 60, 200), 30, 0);
        b = addSlice(*root, QStringLiteral("b"), bCount, QColor(20, 40, 220, 90), 35, 1);
        style(*root, QStringLiteral("root"), QColor(250, 250, 250, 255), 20, 0);
    }

    static void style(
        Slice& slice, const QString& text, const QColor& color, double thickness, int order)
    {
        slice.setText(graphics::DrawableText(text));
        slice.setColor(color);
        slice.setRadiusOffsetFromParent(thickness);
        slice.setOrder(order);
    }

    static Slice* addSlice(Slice& parent, const QString& text, qint64 count, const QColor& color,
        double thickness, int order)
    {
        auto* slice = new Slice(count);
        parent.addChild(slice);
        style(*slice, text, color, thickness, order);
        return slice;
    }

    std::unique_ptr<Slice> root;
    Slice* a = nullptr;
    Slice* a1 = nullptr;
    Slice* b = nullptr;
};

} // namespace wz::test
