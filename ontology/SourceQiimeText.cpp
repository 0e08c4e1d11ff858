#include "ontology/SourceQiimeText.h"

#include "ontology/BuilderSource.h"
#include "ontology/DataKey.h"
#include "ontology/InputFile.h"

#include <cmath>
#include <limits>

namespace Qel::Ontology {

namespace {

// Names are the parts of a semicolon path, so no name holds the separator of the ids.
constexpr QChar pathSeparator = QLatin1Char(';');
const QString otherName = QStringLiteral("Other");
// Products this close to a whole number are taken as that number, so that 0.57 x 10000
// counts 5700 although the double product lies just below it.
constexpr double wholeNumberTolerance = 1e-9;

} // namespace

const QString SourceQiimeText::rootId = QStringLiteral("root");

SourceQiimeText::SourceQiimeText() = default;

SourceQiimeText::~SourceQiimeText() = default;

QString SourceQiimeText::readHeader(QTextStream& stream)
{
    QString line = stream.readLine();
    while (
        line.startsWith(QLatin1Char('#')) && !line.contains(QLatin1Char('\t')) && !stream.atEnd())
        line = stream.readLine();
    return line;
}

QString SourceQiimeText::getDescription() const
{
    return fileName;
}

void SourceQiimeText::read(BuilderSource& builder)
{
    InputFile file(fileName);
    builder.notifySourceTotalSize(file.size());
    QTextStream& stream = file.stream();
    readHeader(stream);
    tree_.emplace(builder, rootId, pathSeparator);
    while (!stream.atEnd()) {
        processLine(stream.readLine(), builder);
        builder.notifySourceCurrentPos(file.pos());
    }
}

// A value that is not a finite number leaves the path linked without data.
void SourceQiimeText::processLine(const QString& line, BuilderSource& builder)
{
    const QStringList fields = line.split(QLatin1Char('\t'), Qt::KeepEmptyParts);
    if (column < 0 || column >= fields.size() - 1)
        return;
    Builder::Node* const end = processPath(fields.first());
    const QString valueText = fields.at(column + 1);
    bool isNumber = false;
    const double value = valueText.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(value))
        return;
    builder.addData(end, DataKey::COUNT, QString::number(countOf(value)));
    builder.addData(end, DataKey::PERCENTAGE, valueText);
}

Builder::Node* SourceQiimeText::processPath(const QString& path)
{
    Builder::Node* end = tree_->root();
    for (const QString& part : path.split(pathSeparator, Qt::KeepEmptyParts)) {
        const QString name = cleanName(part);
        if (name == otherName)
            break;
        end = tree_->child(end, name);
    }
    return end;
}

QString SourceQiimeText::cleanName(QString name) const
{
    return name.replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
}

// Truncated toward zero and clamped to the count range.
qint64 SourceQiimeText::countOf(double value) const
{
    const double product = value * countScale;
    if (!(product > 0))
        return 0;
    if (product >= std::ldexp(1.0, 63))
        return std::numeric_limits<qint64>::max();
    const double nearest = std::round(product);
    if (std::abs(product - nearest) <= wholeNumberTolerance * product)
        return qint64(nearest);
    return qint64(product);
}

} // namespace Qel::Ontology
