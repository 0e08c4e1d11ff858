#pragma once

#include "ontology/Source.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>

namespace Qel::Ontology {

// Reads a file of delimited records: the field at idColumn names the record's node, and
// each named column either links that node under its parent ("parent-id") or sets the
// data key of that name.
class SourceBcp : public Source {
public:
    static const QString parentIdColumn;

    SourceBcp();
    ~SourceBcp() override;

    QString getDescription() const override;
    void read(BuilderSource& builder) override;

    QString fieldSeparator;
    QString recordSeparator;
    QString lastTerminator;
    QString fileName;
    int idColumn = 0;
    QHash<int, QString> namedColumns;
    // A record is used only when this matches its line.
    QRegularExpression filter;
};

} // namespace Qel::Ontology
