#pragma once

#include "ontology/Source.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QVector>

#include <utility>
#include <vector>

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

private:
    // A record as read: where the file stood after it, and when the filter picked it its id
    // and the named columns' fields.
    struct Record {
        qint64 pos = 0;
        bool picked = false;
        QString id;
        QVector<QString> values;
    };
    using Columns = std::vector<std::pair<int, QString>>;

    static constexpr size_t RECORD_BATCH = 32;

    static void apply(BuilderSource& builder, const Columns& columns,
        const std::vector<Record>& batch, size_t taken);
};

} // namespace Qel::Ontology
