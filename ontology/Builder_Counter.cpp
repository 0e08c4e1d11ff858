#include "ontology/Builder.h"

#include "ontology/DataKey.h"
#include "ontology/TreeWalk.h"

namespace Qel::Ontology {

namespace {

const QString ZERO = QStringLiteral("0");

// A node's own count: a negative or non-integer text adds nothing.
qint64 ownCount(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value > 0 ? value : 0;
}

QString decimalText(qint64 value)
{
    return value >= 0 && value < DataKey::SHARED_COUNTS ? DataKey::countText(int(value))
                                                        : QString::number(value);
}

} // namespace

Builder::Counter::Counter(Node* root, Builder* builder)
    : root_(root)
    , builder_(builder)
{
}

void Builder::Counter::setTrim(bool trim)
{
    trim_ = trim;
}

qint64 Builder::Counter::sum()
{
    const qint64 total = walkChildrenFirst(
        root_, [this](Node* node, qint64 childrenSum) { return finishNode(node, childrenSum); },
        [this](qint64 sum) { return !trim_ || sum >= 1; });
    countLeftOut();
    return total;
}

// Each progress value goes through the throttle in turn, so the reports are those of
// summing the left-out nodes too.
void Builder::Counter::countLeftOut()
{
    for (int i = 0; i < builder_->getLeftOutNodes(); ++i)
        builder_->notifyNodesCounted(counted_++);
}

qint64 Builder::Counter::finishNode(Node* node, qint64 childrenSum)
{
    const auto countEntry = node->data.constFind(DataKey::COUNT);
    QString countText = ZERO;
    if (countEntry == node->data.constEnd())
        node->data.insert(DataKey::COUNT, ZERO);
    else
        countText = countEntry.value().toString();
    const qint64 own = ownCount(countText);
    const qint64 sum = saturatedAdd(childrenSum, own);
    // A leaf's sum is its own count: share that text instead of making another.
    const bool sameText = sum == own && DataKey::isPlainDecimal(countText);
    node->data.insert(DataKey::ACCUM_COUNT, sameText ? countText : decimalText(sum));
    builder_->notifyNodesCounted(counted_++);
    return sum;
}

} // namespace Qel::Ontology
