#pragma once

#include "ontology/Builder.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <functional>

namespace wz::test {

// How a tree line shows its node, given how it showed the node's parent (null for the
// root).
using NodeLabel
    = std::function<QString(const Qel::Ontology::Builder::Node* node, const QString& parent)>;

// A builder's tree from its root, depth first, one line per node: the node's label followed
// by the values of the given data keys, "-" for a missing key.
inline void addTreeLines(QStringList& lines, const Qel::Ontology::Builder::Node* node,
    const QStringList& keys, const NodeLabel& labelOf, const QString& parentLabel, int depth)
{
    const QString label = labelOf(node, parentLabel);
    QString line = label;
    for (const QString& key : keys)
        line += QLatin1Char(' ') + node->data.value(key, QStringLiteral("-")).toString();
    lines << line;
    if (depth > 64)
        return;
    for (const auto* child : node->children)
        addTreeLines(lines, child, keys, labelOf, label, depth + 1);
}

inline QStringList treeLines(
    const Qel::Ontology::Builder& builder, const QStringList& keys, const NodeLabel& labelOf)
{
    QStringList lines;
    if (builder.getRoot() != nullptr)
        addTreeLines(lines, builder.getRoot(), keys, labelOf, QString(), 0);
    return lines;
}

// Nodes shown by their id, a TAB as "/".
inline QStringList treeLines(const Qel::Ontology::Builder& builder, const QStringList& keys)
{
    return treeLines(builder, keys, [](const Qel::Ontology::Builder::Node* node, const QString&) {
        return QString(node->id).replace(QLatin1Char('\t'), QLatin1Char('/'));
    });
}

// Nodes shown by the names on their path from the root, joined by `separator`: the tree
// as the chart shows it, whatever its ids.
inline QStringList namePathLines(
    const Qel::Ontology::Builder& builder, const QStringList& keys, QChar separator)
{
    return treeLines(builder, keys,
        [separator](const Qel::Ontology::Builder::Node* node, const QString& parent) {
            const QString name = node->data.value(QStringLiteral("scientific name")).toString();
            return parent.isNull() ? name : parent + separator + name;
        });
}

// Writes a small input file into the folder and returns its path.
inline QString writeInputFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace wz::test
