#include "ontology/SourceBcp.h"

#include "ontology/BCP.h"
#include "ontology/BuilderSource.h"
#include "ontology/InputFile.h"

namespace Qel::Ontology {

namespace {

// Dumps run to hundreds of megabytes: larger chunks than the parser's default save a read
// call and a string per record, and the records do not depend on the chunk size.
constexpr int dumpChunkSize = 4096;

} // namespace

const QString SourceBcp::parentIdColumn = QStringLiteral("parent-id");

SourceBcp::SourceBcp()
    : filter(QStringLiteral(".*"))
{
}

SourceBcp::~SourceBcp() = default;

QString SourceBcp::getDescription() const
{
    return fileName;
}

void SourceBcp::read(BuilderSource& builder)
{
    InputFile file(fileName);
    builder.notifySourceTotalSize(file.size());
    wz::parser::BCP parser(file.stream());
    parser.fieldSeparator = fieldSeparator;
    parser.recordSeparator = recordSeparator;
    parser.lastTerminator = lastTerminator;
    parser.setBufferSize(dumpChunkSize);
    filter.optimize();
    while (parser.next()) {
        builder.notifySourceCurrentPos(file.pos());
        if (!filter.match(parser.getLine()).hasMatch())
            continue;
        QString const id = parser.get(idColumn);
        for (auto column = namedColumns.cbegin(); column != namedColumns.cend(); ++column) {
            if (column.value() == parentIdColumn)
                builder.addChild(parser.get(column.key()), id);
            else
                builder.addData(id, column.value(), parser.get(column.key()));
        }
    }
}

} // namespace Qel::Ontology
