#pragma once

#include "graphics/SaturatedAdd.h"
#include "ontology/Builder.h"

#include <vector>

// The builder's walk over its tree, shared by counting and by dropping cycles before a build.
namespace Qel::Ontology {

using wz::saturatedAdd;

// Walks the tree below `root` children before their parent, on an explicit stack so
// that no depth overflows the call stack. A link to a node already on the current
// path closes a cycle and is dropped from its list. `finish(node, childrenSum)` gives
// a node's result; the link to it stays when `keep(result)` is true. The lists are
// compacted in place, so the remaining children keep their order. A node whose link is
// dropped has no parent any more.
template <class Finish, class Keep>
qint64 walkChildrenFirst(Builder::Node* root, Finish finish, Keep keep)
{
    struct Frame {
        Builder::Node* node;
        int next;
        int kept;
        qint64 sum;
    };
    std::vector<Frame> path { { root, 0, 0, 0 } };
    root->onWalkPath = true;
    for (;;) {
        Frame& frame = path.back();
        QVector<Builder::Node*>& children = frame.node->children;
        if (frame.next < children.size()) {
            Builder::Node* child = children.at(frame.next++);
            if (!child->onWalkPath) {
                child->onWalkPath = true;
                path.push_back({ child, 0, 0, 0 });
            } else {
                child->hasParent = false;
            }
            continue;
        }
        if (frame.kept < children.size())
            children.resize(frame.kept);
        Builder::Node* node = frame.node;
        const qint64 result = finish(node, frame.sum);
        node->onWalkPath = false;
        path.pop_back();
        if (path.empty())
            return result;
        Frame& parent = path.back();
        parent.sum = saturatedAdd(parent.sum, result);
        if (keep(result))
            parent.node->children[parent.kept++] = node;
        else
            node->hasParent = false;
    }
}

} // namespace Qel::Ontology
