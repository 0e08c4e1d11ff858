#include "ontology/NameTree.h"

#include "ontology/DataKey.h"

namespace Qel::Ontology {

NameTree::NameTree(Builder& builder, const QString& rootId, QChar separator)
    : builder_(builder)
    , separator_(separator)
{
    builder_.addRoot(rootId);
    root_ = builder_.getRoot();
    builder_.addData(root_, DataKey::SCIENTIFIC_NAME, rootId);
}

// A node that another source made under the id stays that source's: the tree takes the
// first free id with a number after a second separator, which no name's id holds.
Builder::Node* NameTree::child(Builder::Node* parent, const QString& name)
{
    const QString stem = keyOf(parent) + separator_ + name;
    QString id = stem;
    for (int variant = 1;; ++variant) {
        Builder::Node* const found = builder_.findNode(id);
        if (found == nullptr)
            return make(parent, name, id);
        if (numbers_.contains(found))
            return found;
        id = stem + separator_ + QString::number(variant);
    }
}

QString NameTree::keyOf(const Builder::Node* node) const
{
    return node == root_ ? node->id : QString::number(numbers_.value(node));
}

Builder::Node* NameTree::make(Builder::Node* parent, const QString& name, const QString& id)
{
    const int number = builder_.getNodeNumber();
    Builder::Node* const node = builder_.getNode(id);
    numbers_.insert(node, number);
    builder_.addChild(parent, node);
    builder_.addData(node, DataKey::SCIENTIFIC_NAME, name);
    return node;
}

} // namespace Qel::Ontology
