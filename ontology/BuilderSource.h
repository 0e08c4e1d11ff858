#pragma once

#include "ontology/Builder.h"

#include <QVector>

namespace Qel::Ontology {

class Source;

// A builder fed by an ordered list of sources that it owns and reads in turn.
class BuilderSource : public Builder {
    Q_OBJECT

public:
    explicit BuilderSource(const QString& fileName, QObject* parent = nullptr);
    ~BuilderSource() override;

    // From now on the builder source owns the source.
    void addSource(Source* source);
    // Reads every source in the order added; a source's exception ends the loading.
    void load();
    // Promises that count(true) follows load: a replay may then leave out what later
    // sources do not name, which the trimmed count would cut off anyway.
    void setTrimmedCountAhead(bool ahead);

    void notifySourceTotalSize(qint64 size);
    void notifySourceCurrentPos(qint64 pos);

signals:
    void signalSourceReadingStart(int index, const QString& filename);
    void signalSourceTotalSize(qint64 size);
    void signalSourceCurrentPos(qint64 pos);

private:
    // The ids the sources after the first name, when each could tell and a trimmed count
    // follows.
    bool readLaterIdsAhead(QStringList& ids);

    QVector<Source*> sources_;
    bool trimmedCountAhead_ = false;
};

} // namespace Qel::Ontology
