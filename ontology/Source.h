#pragma once

class QString;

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

protected:
    // Sets each word's count as the "count" of the node of that id.
    static void addCounts(BuilderSource& builder, const wz::Frequencies& frequencies);
};

} // namespace Qel::Ontology
