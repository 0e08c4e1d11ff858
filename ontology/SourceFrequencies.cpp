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
    InputFile file(fileName);
    wz::FrequenciesLoader loader(file.stream(), frequencies);
    loader.setNumberColumns(columns);
    loader.load();
    addCounts(builder, frequencies);
}

} // namespace Qel::Ontology
