#include "ontology/SourceBcp.h"

#include "ontology/BCP.h"
#include "ontology/BuilderSource.h"
#include "ontology/InputFile.h"

#include <algorithm>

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

// Filters that the dumps use are tested directly, as the expression would test them: the
// default matches every line, and "^([^TAB]*TAB\|TAB){n}text" the lines whose n-th field
// separator is followed by the text, with no TAB in the fields before it.
const QString matchAll = QStringLiteral(".*");
const QString fieldsHead = QStringLiteral("^([^\t]*\t\\|\t){");

bool isPlainText(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
        [](QChar c) { return c == QLatin1Char(' ') || (c.unicode() < 0x80 && c.isLetter()); });
}

// The number of fields before the text, or 0 when the filter has another form.
int fieldsBeforeText(const QString& pattern)
{
    const int digit = fieldsHead.size();
    if (!pattern.startsWith(fieldsHead) || pattern.size() < digit + 2
        || pattern.at(digit + 1) != QLatin1Char('}') || pattern.at(digit) < QLatin1Char('1')
        || pattern.at(digit) > QLatin1Char('9') || !isPlainText(pattern.mid(digit + 2)))
        return 0;
    return pattern.at(digit).digitValue();
}

bool textFollowsFields(const QString& line, int fields, const QString& text)
{
    int at = 0;
    for (int i = 0; i < fields; ++i) {
        const int tab = line.indexOf(QLatin1Char('\t'), at);
        if (tab < 0 || line.midRef(tab + 1, 2) != QLatin1String("|\t"))
            return false;
        at = tab + 3;
    }
    return line.midRef(at).startsWith(text);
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
    const bool plain = filter.patternOptions() == QRegularExpression::NoPatternOption;
    const bool all = plain && filter.pattern() == matchAll;
    const int fields = plain ? fieldsBeforeText(filter.pattern()) : 0;
    const QString text = filter.pattern().mid(fieldsHead.size() + 2);
    Columns columns;
    for (auto column = namedColumns.cbegin(); column != namedColumns.cend(); ++column)
        columns.emplace_back(column.key(), column.value());
    std::vector<Record> batch(RECORD_BATCH);
    size_t taken = 0;
    while (parser.next()) {
        Record& record = batch[taken++];
        record.pos = file.pos();
        const QString& line = parser.getLine();
        record.picked = all
            || (fields > 0 ? textFollowsFields(line, fields, text) : filter.match(line).hasMatch());
        if (record.picked) {
            record.id = parser.get(idColumn);
            record.values.resize(int(columns.size()));
            for (size_t i = 0; i < columns.size(); ++i)
                record.values[int(i)] = parser.get(columns[i].first);
        }
        if (taken == batch.size()) {
            apply(builder, columns, batch, taken);
            taken = 0;
        }
    }
    apply(builder, columns, batch, taken);
}

// The nodes of a few records are looked up at once: their index slots are fetched first, so
// the waits for memory overlap. The builder sees the records in their order.
void SourceBcp::apply(
    BuilderSource& builder, const Columns& columns, const std::vector<Record>& batch, size_t taken)
{
    for (size_t r = 0; r < taken; ++r) {
        if (!batch[r].picked)
            continue;
        builder.prefetchNode(batch[r].id);
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].second == parentIdColumn)
                builder.prefetchNode(batch[r].values.at(int(i)));
        }
    }
    for (size_t r = 0; r < taken; ++r) {
        const Record& record = batch[r];
        builder.notifySourceCurrentPos(record.pos);
        if (!record.picked)
            continue;
        for (size_t i = 0; i < columns.size(); ++i) {
            const QString& value = record.values.at(int(i));
            if (columns[i].second == parentIdColumn)
                builder.addChild(value, record.id);
            else
                builder.addData(record.id, columns[i].second, value);
        }
    }
}

} // namespace Qel::Ontology
