#pragma once

#include "ontology/Source.h"

#include <QString>

namespace Qel::Ontology {

// An MG-taxa table: TAB-separated records after a header line, the taxon id in the third
// field. Each record counts one for its id.
class SourceMgtaxaText : public Source {
public:
    SourceMgtaxaText();
    ~SourceMgtaxaText() override;

    QString getDescription() const override;
    void read(BuilderSource& builder) override;

    QString fileName;
};

} // namespace Qel::Ontology
