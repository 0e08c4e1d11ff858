#pragma once

#include "ontology/Builder.h"
#include "ontology/BuilderSource.h"
#include "ontology/SourceFrequencies.h"
#include "ontology/SourceKronaText.h"
#include "ontology/SourceOntology.h"
#include "ontology/SourceQiimeText.h"
#include "tests/ontology/SourceTesting.h"

#include <QDir>
#include <QMetaType>
#include <QString>

namespace wz::test {

// Inputs of three kinds whose two counts add up beyond the 64-bit range.
enum class OverflowingInput {
    Krona, // two lines of count 9223372036854775807
    IdList, // two ids with a count of 5e18 each, in a tree of their own
    Qiime, // two rows of value 1e308
};

// Adds the sources that read the input, written into `folder`, to the builder: the two
// counted nodes are the root's two children.
inline void addOverflowingInput(
    Qel::Ontology::BuilderSource& builder, const QString& folder, OverflowingInput input)
{
    switch (input) {
    case OverflowingInput::Krona: {
        auto* source = new Qel::Ontology::SourceKronaText;
        source->fileName = writeInputFile(
            folder, "krona.txt", "9223372036854775807\tA\n9223372036854775807\tB\n");
        builder.addSource(source);
        return;
    }
    case OverflowingInput::IdList: {
        const QString taxonomy = QDir(folder).filePath("taxonomy.ontology");
        Qel::Ontology::Builder tree(taxonomy);
        tree.addRoot("1");
        tree.addChild("1", "2");
        tree.addChild("1", "3");
        tree.build();
        auto* replay = new Qel::Ontology::SourceOntology;
        replay->fileName = taxonomy;
        builder.addSource(replay);
        auto* ids = new Qel::Ontology::SourceFrequencies;
        ids->fileName
            = writeInputFile(folder, "ids.txt", "2\t5000000000000000000\n3\t5000000000000000000\n");
        ids->columns = 2;
        builder.addSource(ids);
        return;
    }
    case OverflowingInput::Qiime: {
        auto* source = new Qel::Ontology::SourceQiimeText;
        source->fileName
            = writeInputFile(folder, "qiime.txt", "Taxon\tS1\nk__A\t1e308\nk__B\t1e308\n");
        builder.addSource(source);
        return;
    }
    }
}

} // namespace wz::test

Q_DECLARE_METATYPE(wz::test::OverflowingInput)
