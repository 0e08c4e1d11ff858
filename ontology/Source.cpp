/*
 * Supplies the defaults for sources that cannot look ahead or trim, which then simply read
 * everything, and a shared step that stores word frequencies as node counts in decimal text.
 */
#include "ontology/Source.h"

#include "ontology/BuilderSource.h"
#include "ontology/DataKey.h"
#include "ontology/Frequencies.h"

namespace Qel::Ontology {

Source::~Source() = default;

bool Source::readIdsAhead(QStringList&)
{
    return false;
}

void Source::readForTrimmedCount(BuilderSource& builder, const QStringList&)
{
    read(builder);
}

void Source::addCounts(BuilderSource& builder, const wz::Frequencies& frequencies)
{
    for (const QString& id : frequencies.keys())
        builder.addData(id, DataKey::COUNT, QString::number(frequencies.get(id)));
}

} // namespace Qel::Ontology
