#pragma once

#include "edit/PropertyBool.h"
#include "edit/PropertyColor.h"
#include "edit/PropertyDouble.h"
#include "edit/PropertyDoubleAngle.h"
#include "edit/PropertyDoublePositive.h"
#include "edit/PropertyFont.h"
#include "edit/PropertyInteger.h"
#include "edit/PropertyOption.h"
#include "edit/PropertyString.h"

#include <QStringList>

#include <type_traits>
#include <utility>

namespace wz::test {

// The writes a plain leaf got, readable whatever its value kind.
class WriteCount {
public:
    int writes = 0;
};

// A leaf of one value kind that keeps its value itself and counts the writes it gets.
template <class Kind, class Value> class PlainProperty : public Kind, public WriteCount {
public:
    using Argument = std::conditional_t<std::is_class_v<Value>, const Value&, Value>;

    explicit PlainProperty(const edit::PropertyInfo& info, Value initial = Value())
        : Kind(info)
        , value(std::move(initial))
    {
    }

    Value getValue() const override { return value; }
    void setValue(Argument newValue) override
    {
        value = newValue;
        ++writes;
    }

    Value value;
};

using PlainBool = PlainProperty<edit::PropertyBool, bool>;
using PlainInteger = PlainProperty<edit::PropertyInteger, qint64>;
using PlainDouble = PlainProperty<edit::PropertyDouble, double>;
using PlainDoublePositive = PlainProperty<edit::PropertyDoublePositive, double>;
using PlainDoubleAngle = PlainProperty<edit::PropertyDoubleAngle, double>;
using PlainString = PlainProperty<edit::PropertyString, QString>;
using PlainColor = PlainProperty<edit::PropertyColor, QColor>;
using PlainFont = PlainProperty<edit::PropertyFont, QFont>;

// An option whose table holds the texts under the ids 0, 1, 2 and so on.
class PlainOption : public PlainProperty<edit::PropertyOption, int> {
public:
    PlainOption(const edit::PropertyInfo& info, const QStringList& texts, int initial = 0)
        : PlainProperty(info, initial)
    {
        for (int id = 0; id < texts.size(); ++id)
            addOption(id, texts.at(id));
    }
};

// An info whose path, name and label are all the same word, as an item's own properties
// have.
inline edit::PropertyInfo infoOf(const QString& word)
{
    return { word, word, word };
}

} // namespace wz::test
