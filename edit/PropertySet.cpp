/*
 * Holds properties as a tree and offers it as a flat list of leaves keyed by path. The builder
 * grows the tree, two iterators walk it for callers, and lookups, JSON and snapshots go through
 * findFirst. A snapshot is taken as Data, reduced by undoDiff to what has changed since, and
 * written back by set().
 */
#include "edit/PropertySet.h"

#include "edit/PropertyBasic.h"

#include <QJsonObject>

namespace wz::edit {

namespace {

using Child = std::shared_ptr<Property>;

// The first property below the set, depth first and each set before its members, for which
// `matches` holds. This is the order of the walks, without their shared references, which
// would cost lookups and the JSON form most of their time.
template <class Predicate> const Child* findFirst(const PropertySet& set, const Predicate& matches)
{
    // The result points into the set's own storage, so it holds only until members are added or
    // removed; callers copy the shared pointer at once.
    for (const Child& child : set) {
        if (matches(*child))
            return &child;
        if (child->isSet()) {
            if (const Child* found = findFirst(static_cast<const PropertySet&>(*child), matches))
                return found;
        }
    }
    return nullptr;
}

// Borrows findFirst's walk: the predicate answers false each time, so the search never stops
// early. A property that is no set is taken to be a PropertyBasic, which the unchecked cast
// depends on.
template <class Visit> void forEachLeaf(const PropertySet& set, const Visit& visit)
{
    findFirst(set, [&visit](Property& property) {
        if (!property.isSet())
            visit(static_cast<PropertyBasic&>(property));
        return false;
    });
}

} // namespace

// The stack holds plain pointers with the innermost open set on top, so the builder must not
// outlive the set it fills.
PropertySet::Builder::Builder(PropertySet& set)
{
    sets_.push(&set);
}

PropertySet::Builder& PropertySet::Builder::openSet(const PropertyInfo& info)
{
    auto set = std::make_shared<PropertySet>(info);
    // The parent takes shared ownership before the local pointer goes, which keeps the raw pointer
    // on the stack valid.
    openedSet().push_back(set);
    sets_.push(set.get());
    return *this;
}

PropertySet::Builder& PropertySet::Builder::closeSet()
{
    // The outermost set stays on the stack, so a surplus closeSet does nothing and openedSet
    // always has a top.
    if (sets_.size() > 1)
        sets_.pop();
    return *this;
}

// Only ends the chain: openSet has already attached each set when it was opened.
void PropertySet::Builder::endProperties()
{
}

PropertySet& PropertySet::Builder::openedSet() const
{
    return *sets_.top();
}

PropertySet::Iterator::Cursor::Cursor(const PropertySet& set)
    : position(set.begin())
    , end(set.end())
{
}

bool PropertySet::Iterator::Cursor::atEnd() const
{
    return position == end;
}

PropertySet::Iterator::Iterator(const PropertySet& set)
{
    cursors_.emplace_back(set);
    setPointer();
}

bool PropertySet::Iterator::atEnd() const
{
    // The outermost cursor stays on a nested set until that set is left, so it reaches its end
    // only when the whole walk is over.
    return cursors_.front().atEnd();
}

bool PropertySet::Iterator::atSetStart() const
{
    return setStart_;
}

bool PropertySet::Iterator::atSetEnd() const
{
    return cursors_.back().atEnd();
}

// Makes one step: leave a finished set, enter a set, or pass a leaf. For a leaf a followed by a
// set S holding b, the stops are a, the start of S, b, the end of S and the end of the walk.
PropertySet::Iterator& PropertySet::Iterator::operator++()
{
    setStart_ = false;
    if (atEnd())
        return *this;
    if (atSetEnd()) {
        // The walk is not over, so the finished set is a nested one and an outer cursor remains to
        // be moved past it.
        cursors_.pop_back();
        ++cursors_.back().position;
    } else if ((*cursors_.back().position)->isSet()) {
        cursors_.emplace_back(static_cast<const PropertySet&>(**cursors_.back().position));
    } else {
        ++cursors_.back().position;
    }
    setPointer();
    return *this;
}

void PropertySet::Iterator::setPointer()
{
    const Cursor& top = cursors_.back();
    // At a set's end `current` keeps the property reached last, so callers must ask atSetEnd() or
    // atEnd() before using it.
    if (top.atEnd())
        return;
    current = *top.position;
    setStart_ = current->isSet();
}

PropertySet::IteratorBasic::IteratorBasic(const PropertySet& set)
    : walk_(set)
{
    setPointer();
}

bool PropertySet::IteratorBasic::atEnd() const
{
    return walk_.atEnd();
}

bool PropertySet::IteratorBasic::atSetStart() const
{
    return walk_.atSetStart();
}

bool PropertySet::IteratorBasic::atSetEnd() const
{
    return walk_.atSetEnd();
}

PropertySet::IteratorBasic& PropertySet::IteratorBasic::operator++()
{
    ++walk_;
    setPointer();
    return *this;
}

void PropertySet::IteratorBasic::setPointer()
{
    // Skips the starts and ends of sets, also several in a row as with empty or nested sets. The
    // atEnd() test stops the loop, since the walk's end counts as a set end too and ++ no longer
    // moves there.
    while (walk_.atSetStart() || (walk_.atSetEnd() && !walk_.atEnd()))
        ++walk_;
    if (walk_.current && !walk_.current->isSet())
        current = std::static_pointer_cast<PropertyBasic>(walk_.current);
    else
        current.reset();
}

PropertySet::Data::Data(const PropertySet& set)
{
    forEachLeaf(set, [this](const PropertyBasic& leaf) {
        if (leaf.isSaveable())
            values[leaf.info.path] = leaf.getVariant();
    });
}

// Drops each snapshot value that the set still has, and returns whether any are left. With a = 1
// and b = 2 stored and b now 5, only b = 2 remains, so set() would write back b alone.
bool PropertySet::Data::undoDiff(const PropertySet& set)
{
    forEachLeaf(set, [this](const PropertyBasic& leaf) {
        const auto found = values.find(leaf.info.path);
        // A leaf that was not recorded, such as one that is not saveable, has nothing to compare.
        if (found == values.end())
            return;
        const QVariant current = leaf.getVariant();
        // An int 10 and a double 10.0 are equal variants but not the same value.
        if (found->second.userType() == current.userType() && found->second == current)
            values.erase(found);
    });
    return !values.empty();
}

PropertySet::PropertySet()
    : Property(PropertyInfo(), true)
{
}

PropertySet::PropertySet(const PropertyInfo& info)
    : Property(info, true)
{
}

QJsonValue PropertySet::getJsonValue() const
{
    QJsonObject object;
    forEachLeaf(*this, [&object](const PropertyBasic& leaf) {
        if (leaf.isSaveable())
            object.insert(leaf.info.path, leaf.getJsonValue());
    });
    return object;
}

void PropertySet::setJsonValue(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    // Leaves are written whether saveable or not. A path missing from the object gives an
    // undefined value, and the leaf decides what that means; PropertyInteger takes 0.
    forEachLeaf(
        *this, [&object](PropertyBasic& leaf) { leaf.setJsonValue(object.value(leaf.info.path)); });
}

PropertySet::Builder PropertySet::beginProperties()
{
    return Builder(*this);
}

PropertySet::Iterator PropertySet::getProperties() const
{
    return Iterator(*this);
}

PropertySet::IteratorBasic PropertySet::getBasicProperties() const
{
    return IteratorBasic(*this);
}

std::shared_ptr<PropertyBasic> PropertySet::findBasicProperty(const QString& path) const
{
    // Sets are passed over, so a set with the same path cannot hide the leaf.
    const Child* found = findFirst(*this, [&path](const Property& property) {
        return !property.isSet() && property.info.path == path;
    });
    return found ? std::static_pointer_cast<PropertyBasic>(*found) : nullptr;
}

std::shared_ptr<Property> PropertySet::findProperty(const QString& path) const
{
    // Sets count here and come before their members, so of a set and a leaf inside it with equal
    // paths the set is returned.
    const Child* found = findFirst(
        *this, [&path](const Property& property) { return property.info.path == path; });
    return found ? *found : nullptr;
}

QVariant PropertySet::getPropertyValue(const QString& path) const
{
    const auto leaf = findBasicProperty(path);
    return leaf ? leaf->getVariant() : QVariant();
}

void PropertySet::setPropertyValue(const QString& path, const QVariant& value)
{
    if (const auto leaf = findBasicProperty(path))
        leaf->setVariant(value);
}

void PropertySet::set(const Data& data)
{
    // Each path is looked up anew from the root; one that matches no leaf is ignored.
    for (const auto& [path, value] : data.values)
        setPropertyValue(path, value);
}

PropertyInfo PropertySet::partInfo(
    const QString& suffix, const QString& name, const QString& label) const
{
    // The suffix brings its own dot: a set with the path "pen" and the suffix ".width" gives
    // "pen.width". The set's path must be final by then, as the result is a copy.
    return { info.path + suffix, name, label };
}

} // namespace wz::edit
