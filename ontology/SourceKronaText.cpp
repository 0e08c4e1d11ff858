#include "ontology/SourceKronaText.h"

#include "ontology/BuilderSource.h"
#include "ontology/DataKey.h"
#include "ontology/InputFile.h"

namespace Qel::Ontology {

namespace {

// Names are TAB-separated fields, so no name holds the separator of the ids.
constexpr QChar idSeparator = QLatin1Char('\t');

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
    tree_.emplace(builder, rootId, idSeparator);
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
    const QStringList fields = line.split(QLatin1Char('\t'), Qt::KeepEmptyParts);
    bool isNumber = false;
    const qint64 count = fields.first().toLongLong(&isNumber, 10);
    if (!isNumber)
        return;
    Builder::Node* end = tree_->root();
    for (int i = 1; i < fields.size(); ++i)
        end = tree_->child(end, fields.at(i));
    counts_.add(end->id, count);
    builder.addData(end, DataKey::COUNT, QString::number(counts_.get(end->id)));
}

} // namespace Qel::Ontology
