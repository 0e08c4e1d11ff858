#include "ontology/SourceBcp.h"

#include "ontology/BCP.h"
#include "ontology/BuilderSource.h"
#include "ontology/InputFile.h"

namespace Qel::Ontology {

namespace {

// Dumps run to hundreds of megabytes: larger chunks than the parser's default save a read
// call and a string per record, and the records do not depend on the chunk size.
constexpr int dumpChunkSize = 4096;

// Where the record separator ends with a line feed (the dumps' TAB, bar, LF), CR LF and a
// lone CR end a record too, and a CR anywhere else is text of its field. Other separators
// leave every CR a line end.
QByteArray crEndsLineAfter(const QString& recordSeparator)
{
    if (!recordSeparator.endsWith(QLatin1Char('\n')))
        return QByteArray();
    return recordSeparator.left(recordSeparator.size() - 1).toLocal8Bit();
}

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
    InputFile file(fileName, crEndsLineAfter(recordSeparator));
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
        const QString id = parser.get(idColumn);
        for (auto column = namedColumns.cbegin(); column != namedColumns.cend(); ++column) {
            if (column.value() == parentIdColumn)
                builder.addChild(parser.get(column.key()), id);
            else
                builder.addData(id, column.value(), parser.get(column.key()));
        }
    }
}

} // namespace Qel::Ontology
