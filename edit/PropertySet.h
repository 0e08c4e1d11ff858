#pragma once

#include "edit/Property.h"

#include <QVariant>

#include <deque>
#include <map>
#include <memory>
#include <stack>
#include <utility>
#include <vector>

namespace wz::edit {

class PropertyBasic;

// An ordered set of properties, itself a property; sets nest. Its JSON form is one flat
// object from each leaf's path to the leaf's value, whatever the nesting. A tree is filled
// once, by its owner's constructor, and never changed afterwards, so walks may hold
// iterators into it.
class PropertySet : public Property, public std::vector<std::shared_ptr<Property>> {
public:
    // Appends properties to a set, and to the sets it opens inside it.
    class Builder {
    public:
        explicit Builder(PropertySet& set);

        // Appends a new T, made from the info and the further arguments, to the open set.
        template <class T, class... Arguments>
        Builder& prop(const PropertyInfo& info, Arguments&&... arguments)
        {
            openedSet().push_back(std::make_shared<T>(info, std::forward<Arguments>(arguments)...));
            return *this;
        }
        // Appends a plain set, which takes the following properties up to its closeSet().
        Builder& openSet(const PropertyInfo& info);
        // Back to the enclosing set; the set the builder was made for stays open.
        Builder& closeSet();
        // Ends a chain.
        void endProperties();

    private:
        PropertySet& openedSet() const;

        std::stack<PropertySet*, std::deque<PropertySet*>> sets_;
    };

    // The walk over every property in order: a nested set is met at its start (as
    // `current`) before its members and once more at its end after them; the walked set
    // itself has neither. At a set end `current` is still the property met before.
    class Iterator {
    public:
        // A position in one set's children.
        class Cursor {
        public:
            explicit Cursor(const PropertySet& set);
            bool atEnd() const;

            std::vector<std::shared_ptr<Property>>::const_iterator position;
            std::vector<std::shared_ptr<Property>>::const_iterator end;
        };

        explicit Iterator(const PropertySet& set);

        bool atEnd() const;
        bool atSetStart() const;
        bool atSetEnd() const;
        Iterator& operator++();

        std::shared_ptr<Property> current;

    private:
        void setPointer();

        std::vector<Cursor> cursors_;
        bool setStart_ = false;
    };

    // The walk over the leaves only, in the same order.
    class IteratorBasic {
    public:
        explicit IteratorBasic(const PropertySet& set);

        bool atEnd() const;
        bool atSetStart() const;
        bool atSetEnd() const;
        IteratorBasic& operator++();

        std::shared_ptr<PropertyBasic> current;

    private:
        void setPointer();

        Iterator walk_;
    };

    // The saveable values of a set by path, in ascending path order: an undo snapshot.
    class Data {
    public:
        Data() = default;
        // A later leaf with the same path overwrites an earlier one.
        explicit Data(const PropertySet& set);

        // Drops every value that the set's leaf of the same path still holds, with the same
        // variant type; returns whether any value is left. Paths no leaf carries stay.
        bool undoDiff(const PropertySet& set);

        std::map<QString, QVariant> values;
    };

    PropertySet();
    explicit PropertySet(const PropertyInfo& info);

    QJsonValue getJsonValue() const override;
    // Every leaf takes the value under its path; a missing key gives the leaf its default.
    void setJsonValue(const QJsonValue& value) override;

    Builder beginProperties();
    Iterator getProperties() const;
    IteratorBasic getBasicProperties() const;

    // The first leaf, in walk order, whose path is `path` (compared whole, case-sensitive).
    std::shared_ptr<PropertyBasic> findBasicProperty(const QString& path) const;
    // The same over leaves and nested sets.
    std::shared_ptr<Property> findProperty(const QString& path) const;
    // Invalid when no leaf has the path.
    QVariant getPropertyValue(const QString& path) const;
    // Does nothing when no leaf has the path.
    void setPropertyValue(const QString& path, const QVariant& value);
    // Sets every value of the snapshot, in path order; paths no leaf carries are ignored.
    void set(const Data& data);

protected:
    // The info of a compound value's part: this set's path with the suffix, the name, and
    // the (translated) label.
    PropertyInfo partInfo(const QString& suffix, const QString& name, const QString& label) const;
};

} // namespace wz::edit
