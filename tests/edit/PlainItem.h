#pragma once

#include "edit/PropertyItem.h"

namespace wz::test {

// An editable item with no properties and no chart item: only its id and type count.
class PlainItem : public edit::PropertyItem {
public:
    PlainItem(Id id, int type)
        : id_(id)
        , type_(type)
    {
    }

    Id getId() const override { return id_; }
    int getType() const override { return type_; }

private:
    const Id id_;
    const int type_;
};

} // namespace wz::test
