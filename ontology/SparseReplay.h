#pragma once

#include "ontology/Connection.h"

#include <QStringList>

#include <string_view>
#include <vector>

namespace Qel::Ontology {

class BuilderSource;

// Replays of an ontology file only the rows that a trimmed count can keep: the rows of
// the ids that later sources name, the rows whose data holds a count, and their ancestors.
// Every other subtree sums to nothing and would be cut off, so leaving it out gives the
// same chart from a fraction of the nodes. A first pass reads only ids and child counts;
// a file whose rows form no tree, or that names an id twice, is left to the whole replay,
// which reports its damage as always.
class SparseReplay {
public:
    SparseReplay(const QString& fileName, const QStringList& laterIds);

    // Whether the file can be replayed sparsely; reads it, not the builder.
    bool scan();
    // Adds the kept rows to the empty builder as the whole replay would; after scan().
    void replayInto(BuilderSource& builder);

    int rowCount() const { return int(childCounts_.size()); }
    int keptCount() const { return kept_; }

private:
    // The rows of one range of row ids, in row order; read on a thread of its own.
    struct Part {
        std::vector<int> childCounts;
        std::vector<qint64> rowIds;
        std::vector<bool> keptRows;
        // Sorted.
        std::vector<quint64> idHashes;
        bool sound = false;
    };

    bool readRows();
    void readPart(qint64 first, qint64 last, Part& part) const;
    bool joinParts(std::vector<Part>& parts);
    bool findParents();
    bool hasUniqueIds();
    void markAncestors();
    void addWanted(quint64 hash);
    bool isWanted(quint64 hash) const;

    // Ids are known by a hash of their bytes: two ids that share one are taken for the
    // same, which keeps a row too many or sends the file to the whole replay, both sound.
    static quint64 hashOf(std::string_view id);

    QString fileName_;
    wz::database::Connection connection_;
    // Open addressing over the hashes of the later sources' ids; 0 marks a free slot.
    std::vector<quint64> wanted_;
    std::vector<int> childCounts_;
    std::vector<int> parents_;
    std::vector<quint64> idHashes_;
    std::vector<qint64> rowIds_;
    std::vector<bool> keptRows_;
    int kept_ = 0;
};

} // namespace Qel::Ontology
