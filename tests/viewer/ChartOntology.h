#pragma once

#include "ontology/Builder.h"
#include "ontology/DataKey.h"

#include <QString>

#include <optional>
#include <vector>

namespace wz::test {

// One node of a test ontology: own count and, unless absent, its scientific name.
struct ChartNode {
    QString id;
    QString parent; // empty for the root
    qint64 count = 0;
    std::optional<QString> name = std::nullopt;
};

// Writes the nodes, parents before children, as an ontology file, counted (without trimming)
// or not.
inline void writeChartOntology(
    const QString& fileName, const std::vector<ChartNode>& nodes, bool counted = true)
{
    Qel::Ontology::Builder builder(fileName);
    for (const ChartNode& node : nodes) {
        if (node.parent.isEmpty())
            builder.addRoot(node.id);
        else
            builder.addChild(node.parent, node.id);
        builder.addData(node.id, Qel::Ontology::DataKey::COUNT, QString::number(node.count));
        if (node.name)
            builder.addData(node.id, Qel::Ontology::DataKey::SCIENTIFIC_NAME, *node.name);
    }
    if (counted)
        builder.count(false);
    builder.build();
}

} // namespace wz::test
