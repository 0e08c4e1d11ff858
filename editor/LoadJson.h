#pragma once

#include "edit/PropertyItem.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <unordered_map>
#include <vector>

namespace wz::edit {

// Nesting read from a file stops here: a deeper record stays top-level, so painting,
// deleting and closing never run out of stack.
constexpr int maxLoadedDepth = 1000;

// A record's "id" or "parent-id": a positive whole number that a JSON double holds exactly,
// else 0, which names no item.
PropertyItem::Id readRecordId(const QJsonValue& value);
// A record's "type": a positive whole number in int range, else 0, which no kind carries.
int readRecordType(const QJsonValue& value);

// Given each record's parent as an index into the records (-1 for none), the parents that are
// attached. In record order an attach that would close a loop is refused, and a record that
// would lie deeper than `maxDepth` levels stays top-level, its subtree counting from it anew.
std::vector<int> settleParents(const std::vector<int>& parents, int maxDepth);

// The records that have a settled parent, in the order to attach them. Among siblings the
// later record comes first, so an earlier one ends above it, as it lay when it was saved.
// A record d levels below its top-level ancestor, d = m * 2^k with m odd, is attached in
// round k, after every round below: each attach then joins pieces less than 2^k levels high,
// so the walks up to the root and the updates down a subtree that the attaches make cost the
// whole load n * log(depth) steps, not n * depth.
std::vector<int> attachOrder(const std::vector<int>& settled);

// Loads item records in two passes: every item is made and given its data, then the parents
// are attached, so records may come in any order. The adapter, taken by value, offers
// createItem(int type), a new item under a fresh id or an empty pointer, and setParent(Id, Id).
// The ids in the array only link its records: a record without a usable id still loads but
// no record can name it as parent, and a later record with the same id takes it over.
template <class Adapter> void loadJson(Adapter adapter, const QJsonArray& array)
{
    std::vector<PropertyItem::Id> newIds;
    std::vector<PropertyItem::Id> oldParentIds;
    std::unordered_map<PropertyItem::Id, int> indexOfOldId;
    newIds.reserve(std::size_t(array.size()));
    oldParentIds.reserve(std::size_t(array.size()));
    indexOfOldId.reserve(std::size_t(array.size()));
    for (const QJsonValue& element : array) {
        const QJsonObject record = element.toObject();
        const auto item = adapter.createItem(readRecordType(record.value(QLatin1String("type"))));
        if (!item)
            continue;
        const PropertyItem::Id oldId = readRecordId(record.value(QLatin1String("id")));
        if (oldId != 0)
            indexOfOldId[oldId] = int(newIds.size());
        newIds.push_back(item->getId());
        oldParentIds.push_back(readRecordId(record.value(QLatin1String("parent-id"))));
        item->setJsonValue(element);
    }

    std::vector<int> parents(newIds.size(), -1);
    for (std::size_t i = 0; i < parents.size(); ++i) {
        const auto found = indexOfOldId.find(oldParentIds[i]);
        if (found != indexOfOldId.end())
            parents[i] = found->second;
    }
    const std::vector<int> settled = settleParents(parents, maxLoadedDepth);
    for (int index : attachOrder(settled)) {
        const auto child = std::size_t(index);
        adapter.setParent(newIds[child], newIds[std::size_t(settled[child])]);
    }
}

} // namespace wz::edit
