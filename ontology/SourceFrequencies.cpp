/*
 * Loads a frequency file and hands its counts to the builder, either in one go or with the ids
 * asked for first. A flag remembers a load done ahead, so the read after it does not open the file
 * again.
 */
#include "ontology/SourceFrequencies.h"

#include "ontology/FrequenciesLoader.h"
#include "ontology/InputFile.h"

namespace Qel::Ontology {

SourceFrequencies::SourceFrequencies() = default;

SourceFrequencies::~SourceFrequencies() = default;

QString SourceFrequencies::getDescription() const
{
    return fileName;
}

void SourceFrequencies::read(BuilderSource& builder)
{
    if (!loadedAhead_)
        load();
    // Cleared before adding, so a second read loads the file anew.
    loadedAhead_ = false;
    addCounts(builder, frequencies);
}

// A read that follows adds what this loaded, once.
bool SourceFrequencies::readIdsAhead(QStringList& ids)
{
    if (!loadedAhead_)
        load();
    loadedAhead_ = true;
    ids.append(frequencies.keys());
    return true;
}

void SourceFrequencies::load()
{
    InputFile file(fileName);
    wz::FrequenciesLoader loader(file.stream(), frequencies);
    loader.setNumberColumns(columns);
    loader.load();
}

} // namespace Qel::Ontology
