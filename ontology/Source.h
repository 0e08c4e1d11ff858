#pragma once

#include <QStringList>

namespace wz {
class Frequencies;
}

namespace Qel::Ontology {

class BuilderSource;

// One input of an ontology build. A source feeds the builder only through its linking and
// data calls, reports its progress through the builder and lets its exceptions pass.
class Source {
public:
    virtual ~Source();

    virtual QString getDescription() const = 0;
    virtual void read(BuilderSource& builder) = 0;
    // Appends to `ids`, without touching a builder, the ids whose nodes read() will give
    // data to, so that an earlier source may leave out what they do not need. False when
    // the source cannot tell or also links nodes: the default.
    virtual bool readIdsAhead(QStringList& ids);
    // As read(), when a trimmed count follows and the later sources name only `laterIds`:
    // the source may leave out what that count would cut off. The default reads all.
    virtual void readForTrimmedCount(BuilderSource& builder, const QStringList& laterIds);

protected:
    // Sets each word's count as the "count" of the node of that id.
    static void addCounts(BuilderSource& builder, const wz::Frequencies& frequencies);
};

} // namespace Qel::Ontology
