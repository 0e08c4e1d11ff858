#pragma once

#include "ontology/Frequencies.h"
#include "ontology/NameTree.h"
#include "ontology/Source.h"

#include <QString>

#include <optional>

namespace Qel::Ontology {

// Krona text: per line a count, then the path of names below "root", TAB-separated. A
// name is a node only within its path, and the counts of a path listed more than once add
// up.
class SourceKronaText : public Source {
public:
    static const QString rootId;

    SourceKronaText();
    ~SourceKronaText() override;

    QString getDescription() const override;
    void read(BuilderSource& builder) override;

    QString fileName;

private:
    void processLine(QString line, BuilderSource& builder);

    std::optional<NameTree> tree_;
    wz::Frequencies counts_;
};

} // namespace Qel::Ontology
