#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

#include <string_view>

namespace Qel::Ontology {

// The node data map as the `data` column of an ontology file holds it: a compact JSON
// object. Writing gives byte for byte what QJsonDocument writes; reading gives what
// QJsonDocument reads, except that a U+FEFF opening a string is kept as it was written.
// The form the writer stores has fast paths both ways.
class NodeDataJson {
public:
    using DataMap = QMap<QString, QVariant>;

    // Appends `data` as compact JSON in UTF-8 to `out`.
    static void append(const DataMap& data, QByteArray& out);

    // Reads the writer's form from its stored UTF-8 bytes into the empty `map`. False for
    // any other text; `map` may then hold part of it and is to be dropped.
    static bool parseStored(std::string_view utf8, DataMap& map);
    // Any text; an empty map when it is no JSON object.
    static DataMap parse(const QString& text);
};

} // namespace Qel::Ontology
