#pragma once

#include "graphics/OutlineBudget.h"

#include <QPainterPath>
#include <QRectF>

#include <cstddef>
#include <functional>

namespace wz::graphics {

// A glyph outline kept between queries within a budget shared with the other texts: dropped
// when the budget needs room and built anew at the next query. Its bounds outlast such a
// drop, so that bounds queries, which the view makes for every item it paints, build nothing.
class KeptOutline {
public:
    using Build = std::function<QPainterPath()>;

    explicit KeptOutline(Build build, OutlineBudget& budget = OutlineBudget::shared());
    ~KeptOutline();
    KeptOutline(const KeptOutline&) = delete;
    KeptOutline& operator=(const KeptOutline&) = delete;

    QPainterPath get();
    QRectF getBounds();
    // What the outline is built from has changed: outline and bounds are built anew.
    void forget();
    bool isKept() const;
    // The estimated bytes the outline takes once painted; 0 when none is kept.
    std::size_t getCost() const;

private:
    friend class OutlineBudget;

    void keep();
    void drop();

    Build build_;
    OutlineBudget& budget_;
    QPainterPath path_;
    std::size_t cost_ = 0;
    bool kept_ = false;
    OutlineBudget::Order::iterator place_;
    QRectF bounds_;
    bool boundsKnown_ = false;
};

} // namespace wz::graphics
