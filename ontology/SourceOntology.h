#pragma once

#include "ontology/Builder.h"
#include "ontology/Reader.h"
#include "ontology/Source.h"

#include <QStack>
#include <QString>

namespace Qel::Ontology {

class Ontology;

// Replays an existing ontology file into the builder: the same ids, child order and data.
class SourceOntology : public Source {
public:
    class Reader : public Qel::Ontology::Reader {
    public:
        Reader(const Ontology& ontology, BuilderSource& builder);
        ~Reader() override;

        void openNode(const QString& id, const QMap<QString, QVariant>& data,
            const Position& position) override;
        void closeNode(const QString& id, const QMap<QString, QVariant>& data) override;

    private:
        // The open nodes, innermost on top.
        QStack<Builder::Node*> nodes_;
        BuilderSource* builder_;
        int closed_ = 0;
    };

    SourceOntology();
    ~SourceOntology() override;

    QString getDescription() const override;
    void read(BuilderSource& builder) override;
    // Replays only what the trimmed count can keep, into an empty builder; other builders
    // and files whose rows form no plain tree get the whole replay.
    void readForTrimmedCount(BuilderSource& builder, const QStringList& laterIds) override;

    QString fileName;

private:
    static bool readSparse(
        BuilderSource& builder, const Ontology& ontology, const QStringList& laterIds);
    static void readWhole(BuilderSource& builder, const Ontology& ontology);
};

} // namespace Qel::Ontology
