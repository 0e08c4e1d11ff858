#include "ontology/BuilderSource.h"

#include "ontology/Source.h"

namespace Qel::Ontology {

BuilderSource::BuilderSource(const QString& fileName, QObject* parent)
    : Builder(fileName, parent)
{
}

BuilderSource::~BuilderSource()
{
    for (Source* source : sources_)
        delete source;
}

void BuilderSource::addSource(Source* source)
{
    sources_.append(source);
}

void BuilderSource::load()
{
    for (int i = 0; i < sources_.size(); ++i) {
        Source* source = sources_.at(i);
        emit signalSourceReadingStart(i, source->getDescription());
        source->read(*this);
    }
}

void BuilderSource::notifySourceTotalSize(qint64 size)
{
    restartTimer(size);
    emit signalSourceTotalSize(size);
}

void BuilderSource::notifySourceCurrentPos(qint64 pos)
{
    if (isTime(pos))
        emit signalSourceCurrentPos(pos);
}

} // namespace Qel::Ontology
