#include "ontology/SourceOntology.h"

#include "ontology/BuilderSource.h"
#include "ontology/Ontology.h"

namespace Qel::Ontology {

SourceOntology::Reader::Reader(Ontology& ontology, BuilderSource& builder)
    : Qel::Ontology::Reader(ontology, Position())
    , builder_(&builder)
{
}

SourceOntology::Reader::~Reader() = default;

// The first node opened is the file's root; linking it to itself makes it the builder's.
void SourceOntology::Reader::openNode(
    const QString& id, const QMap<QString, QVariant>&, const Position&)
{
    builder_->addChild(ids_.isEmpty() ? id : ids_.top(), id);
    ids_.push(id);
}

void SourceOntology::Reader::closeNode(const QString& id, const QMap<QString, QVariant>& data)
{
    for (auto entry = data.cbegin(); entry != data.cend(); ++entry)
        builder_->addData(id, entry.key(), entry.value().toString());
    ++closed_;
    builder_->notifySourceCurrentPos(closed_);
    ids_.pop();
}

SourceOntology::SourceOntology() = default;

SourceOntology::~SourceOntology() = default;

QString SourceOntology::getDescription() const
{
    return fileName;
}

void SourceOntology::read(BuilderSource& builder)
{
    Ontology ontology(fileName);
    builder.notifySourceTotalSize(ontology.getNodeNumber());
    Reader reader(ontology, builder);
    reader.read();
}

} // namespace Qel::Ontology
