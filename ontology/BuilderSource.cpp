/*
 * Feeds a builder from its sources in order. Before the first is read, the later ones may be asked
 * for their ids, so that the first can leave nodes out.
 */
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
    QStringList laterIds;
    const bool sparse = readLaterIdsAhead(laterIds);
    for (int i = 0; i < sources_.size(); ++i) {
        Source* source = sources_.at(i);
        emit signalSourceReadingStart(i, source->getDescription());
        if (i == 0 && sparse)
            source->readForTrimmedCount(*this, laterIds);
        else
            source->read(*this);
    }
}

void BuilderSource::setTrimmedCountAhead(bool ahead)
{
    trimmedCountAhead_ = ahead;
}

bool BuilderSource::readLaterIdsAhead(QStringList& ids)
{
    if (!trimmedCountAhead_ || sources_.size() < 2)
        return false;
    // One source that cannot tell its ids ends the attempt; the list may then be partly filled,
    // but load ignores it.
    for (int i = 1; i < sources_.size(); ++i) {
        if (!sources_.at(i)->readIdsAhead(ids))
            return false;
    }
    return true;
}

void BuilderSource::notifySourceTotalSize(qint64 size)
{
    // Restarts the throttle with size / 200, so 20000 gives 100; later positions are held against
    // that.
    restartTimer(size);
    emit signalSourceTotalSize(size);
}

void BuilderSource::notifySourceCurrentPos(qint64 pos)
{
    if (isTime(pos))
        emit signalSourceCurrentPos(pos);
}

} // namespace Qel::Ontology
