/*
 * Tallies the third field of each record into a local count over the whole table, then hands the
 * totals to the builder in one step through addCounts.
 */
#include "ontology/SourceMgtaxaText.h"

#include "ontology/BCP.h"
#include "ontology/Frequencies.h"
#include "ontology/InputFile.h"

namespace Qel::Ontology {

SourceMgtaxaText::SourceMgtaxaText() = default;

SourceMgtaxaText::~SourceMgtaxaText() = default;

QString SourceMgtaxaText::getDescription() const
{
    return fileName;
}

void SourceMgtaxaText::read(BuilderSource& builder)
{
    InputFile file(fileName);
    wz::parser::BCP parser(file.stream());
    parser.fieldSeparator = QStringLiteral("\t");
    parser.recordSeparator = QStringLiteral("\n");
    parser.lastTerminator = QStringLiteral("\n");
    // Consumes the header, whose third field would otherwise be counted as an id.
    parser.next();
    wz::Frequencies frequencies;
    while (parser.next())
        frequencies.add(parser.get(2));
    addCounts(builder, frequencies);
}

} // namespace Qel::Ontology
