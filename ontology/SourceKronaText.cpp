#include "ontology/SourceKronaText.h"

#include "ontology/BuilderSource.h"
#include "ontology/DataKey.h"
#include "ontology/InputFile.h"

namespace Qel::Ontology {

namespace {

// Names are TAB-separated fields, so no name holds the separator of the path ids.
constexpr QChar pathSeparator = QLatin1Char('\t');

} // namespace

const QString SourceKronaText::rootId = QStringLiteral("root");

SourceKronaText::SourceKronaText() = default;

SourceKronaText::~SourceKronaText() = default;

QString SourceKronaText::getDescription() const
{
    return fileName;
}

void SourceKronaText::read(BuilderSource& builder)
{
    InputFile file(fileName);
    builder.notifySourceTotalSize(file.size());
    builder.addRoot(rootId);
    builder.addData(rootId, DataKey::SCIENTIFIC_NAME, rootId);
    counts_ = wz::Frequencies();
    QTextStream& stream = file.stream();
    while (!stream.atEnd()) {
        processLine(stream.readLine(), builder);
        builder.notifySourceCurrentPos(file.pos());
    }
}

// Lines whose first field is not a whole number (headers, comments, fractions) are
// skipped; a negative count counts 0.
void SourceKronaText::processLine(QString line, BuilderSource& builder)
{
    QStringList const fields = line.split(QLatin1Char('\t'), Qt::KeepEmptyParts);
    bool isNumber = false;
    qint64 const count = fields.first().toLongLong(&isNumber, 10);
    if (!isNumber)
        return;
    QString parent = rootId;
    for (int i = 1; i < fields.size(); ++i) {
        QString const id = parent + pathSeparator + fields.at(i);
        builder.addChild(parent, id);
        builder.addData(id, DataKey::SCIENTIFIC_NAME, fields.at(i));
        parent = id;
    }
    counts_.add(parent, count);
    builder.addData(parent, DataKey::COUNT, QString::number(counts_.get(parent)));
}

} // namespace Qel::Ontology
