#include "ontology/SourceOntology.h"

#include "ontology/BuilderSource.h"
#include "ontology/Ontology.h"
#include "ontology/SparseReplay.h"

#include <QFileInfo>

#include <climits>

namespace Qel::Ontology {

SourceOntology::Reader::Reader(const Ontology& ontology, BuilderSource& builder)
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
    readWhole(builder, Ontology(fileName));
}

void SourceOntology::readForTrimmedCount(BuilderSource& builder, const QStringList& laterIds)
{
    const Ontology ontology(fileName);
    if (builder.getNodeNumber() > 0 || !readSparse(builder, ontology, laterIds))
        readWhole(builder, ontology);
}

// Progress goes out as from the whole replay, one step per row.
bool SourceOntology::readSparse(
    BuilderSource& builder, const Ontology& ontology, const QStringList& laterIds)
{
    SparseReplay replay(ontology.getFileName(), laterIds);
    if (!replay.scan())
        return false;
    builder.notifySourceTotalSize(ontology.getNodeNumber());
    replay.replayInto(builder);
    for (int closed = 1; closed <= replay.rowCount(); ++closed)
        builder.notifySourceCurrentPos(closed);
    builder.addLeftOutNodes(replay.rowCount() - replay.keptCount());
    return true;
}

void SourceOntology::readWhole(BuilderSource& builder, const Ontology& ontology)
{
    const QString& fileName = ontology.getFileName();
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
