#pragma once

#include "edit/PropertyGraphicsBaseItem.h"
#include "edit/PropertyInfo.h"

#include <QString>

namespace wz::edit {

// The editable item of one chart item kind: chart class T under type number N. A concrete
// kind adds only the property list its constructor builds; the chart item stays the scene's.
template <class T, int N> class PropertyGraphicsItem : public PropertyGraphicsBaseItem {
public:
    using Graphics = T;

    static constexpr int TypeId = N;

    PropertyGraphicsItem(T& item, Id id, Id parentId)
        : PropertyGraphicsBaseItem(id, parentId)
        , item_(item)
    {
    }

    int getType() const override { return N; }
    QGraphicsItem* getItem() const override { return &item_; }

protected:
    // An item-level property: its path is also its name and its label, shown untranslated.
    static PropertyInfo wordInfo(const QString& word) { return { word, word, word }; }
    // The same with a label that differs from the path.
    static PropertyInfo wordInfo(const QString& path, const QString& label)
    {
        return { path, label, label };
    }

private:
    T& item_;
};

} // namespace wz::edit
