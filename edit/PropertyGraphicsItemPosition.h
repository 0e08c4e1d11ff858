#pragma once

#include "edit/PropertyPointF.h"

#include <QGraphicsItem>

namespace wz::edit {

// The toolkit position of any scene item.
class PropertyGraphicsItemPosition : public PropertyPointF {
public:
    PropertyGraphicsItemPosition(const PropertyInfo& info, QGraphicsItem& item);

    QPointF getValue() const override;
    void setValue(const QPointF& value) override;

private:
    QGraphicsItem& item_;
};

} // namespace wz::edit
