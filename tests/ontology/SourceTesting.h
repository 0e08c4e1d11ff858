#pragma once

#include "ontology/Builder.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace wz::test {

// A builder's tree from its root, depth first, one line per node: the id (a TAB shown as
// "/") followed by the values of the given data keys, "-" for a missing key.
inline void addTreeLines(QStringList& lines, const Qel::Ontology::Builder::Node* node,
    const QStringList& keys, int depth)
{
    QString line = QString(node->id).replace(QLatin1Char('\t'), QLatin1Char('/'));
    for (const QString& key : keys)
        line += QLatin1Char(' ') + node->data.value(key, QStringLiteral("-")).toString();
    lines << line;
    if (depth > 64)
        return;
    for (const auto* child : node->children)
        addTreeLines(lines, child, keys, depth + 1);
}

inline QStringList treeLines(const Qel::Ontology::Builder& builder, const QStringList& keys)
{
    QStringList lines;
    if (builder.getRoot() != nullptr)
        addTreeLines(lines, builder.getRoot(), keys, 0);
    return lines;
}

// Writes a small input file into the folder and returns its path.
inline QString writeInputFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QString const path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace wz::test
