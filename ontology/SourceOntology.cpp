#include "ontology/SourceOntology.h"

#include "ontology/BuilderSource.h"
#include "ontology/Ontology.h"

#include <QFileInfo>

#include <climits>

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
    Builder::Node* node = builder_->getNode(id);
    builder_->addChild(nodes_.isEmpty() ? node : nodes_.top(), node);
    nodes_.push(node);
}

void SourceOntology::Reader::closeNode(const QString&, const QMap<QString, QVariant>& data)
{
    Builder::Node* node = nodes_.pop();
    builder_->addData(node, data);
    ++closed_;
    builder_->notifySourceCurrentPos(closed_);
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
    const int rows = ontology.getNodeNumber();
    // A row takes at least eight bytes of the file, so a damaged row number cannot make
    // the builder reserve more than the file can hold.
    const qint64 rowsAtMost = qBound<qint64>(0, rows, QFileInfo(fileName).size() / 8);
    builder.reserveNodes(int(qMin<qint64>(builder.getNodeNumber() + rowsAtMost, INT_MAX)));
    builder.notifySourceTotalSize(rows);
    Reader reader(ontology, builder);
    reader.read();
}

} // namespace Qel::Ontology
