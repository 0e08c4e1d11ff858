#pragma once

#include "ontology/Builder.h"
#include "ontology/NameTree.h"
#include "ontology/Source.h"

#include <QString>

#include <optional>

class QTextStream;

namespace Qel::Ontology {

// A QIIME summarised-taxa table: a header line, then per line a semicolon path of names
// and one value column per sample. The chosen column's value, scaled, is the count of the
// path's end. A name is a node only within its path.
class SourceQiimeText : public Source {
public:
    static const QString rootId;

    // Reads up to and including the column header. Later QIIME versions write comment lines
    // ("# Constructed from biom file") before it; a comment holds no TAB, a header does.
    static QString readHeader(QTextStream& stream);

    SourceQiimeText();
    ~SourceQiimeText() override;

    QString getDescription() const override;
    void read(BuilderSource& builder) override;

    QString fileName;
    // Index among the value columns after the path; 0 is the first sample.
    int column = 0;
    double countScale = 1000.0;

private:
    void processLine(const QString& line, BuilderSource& builder);
    // Links the path below the root and returns its last node.
    Builder::Node* processPath(const QString& path);
    QString cleanName(QString name) const;
    qint64 countOf(double value) const;

    std::optional<NameTree> tree_;
};

} // namespace Qel::Ontology
