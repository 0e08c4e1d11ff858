#pragma once

#include "ontology/Frequencies.h"
#include "ontology/Source.h"

#include <QString>

namespace Qel::Ontology {

// A list of taxon ids, one column (each occurrence counts one) or two (id and count
// pairs). Only sets counts: the nodes must stand in a tree that another source builds.
class SourceFrequencies : public Source {
public:
    SourceFrequencies();
    ~SourceFrequencies() override;

    QString getDescription() const override;
    void read(BuilderSource& builder) override;
    bool readIdsAhead(QStringList& ids) override;

    QString fileName;
    int columns = 1;
    // Keeps what earlier reads added.
    wz::Frequencies frequencies;

private:
    void load();

    // The file was loaded ahead and read() is still to add its counts.
    bool loadedAhead_ = false;
};

} // namespace Qel::Ontology
