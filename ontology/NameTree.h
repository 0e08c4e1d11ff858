#pragma once

#include "ontology/Builder.h"

#include <QChar>
#include <QHash>
#include <QString>

namespace Qel::Ontology {

// The tree of a file in which a name is a node only within its path (Krona, QIIME). A
// child's id is its parent's key, the separator and its own name: the root's key is its id,
// any other node's key the builder's node number when the tree made it. Keys are unique and
// no name holds the separator, so ids are unique; and an id holds one name and one number
// whatever the depth, so a tree costs in proportion to its names.
class NameTree {
public:
    // Makes the node `rootId`, named after itself, the builder's root.
    NameTree(Builder& builder, const QString& rootId, QChar separator);

    Builder::Node* root() const { return root_; }
    // The child of that name of a node of this tree; made, linked and named on first
    // mention.
    Builder::Node* child(Builder::Node* parent, const QString& name);

private:
    QString keyOf(const Builder::Node* node) const;
    Builder::Node* make(Builder::Node* parent, const QString& name, const QString& id);

    Builder& builder_;
    Builder::Node* root_;
    QChar separator_;
    QHash<const Builder::Node*, int> numbers_;
};

} // namespace Qel::Ontology
