#include "editor/LoadJson.h"

#include <cmath>
#include <deque>
#include <limits>

namespace wz::edit {

namespace {

// The largest whole number a JSON double holds exactly.
constexpr double maxExactWhole = 9007199254740992.0;

double readPositiveWhole(const QJsonValue& value, double limit)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (number < 1 || number > limit || std::floor(number) != number)
        return 0;
    return number;
}

// The root of a record's tree among the attaches accepted so far, with the path halved.
int findRoot(std::vector<int>& roots, int index)
{
    while (roots[std::size_t(index)] != index) {
        int& next = roots[std::size_t(index)];
        next = roots[std::size_t(next)];
        index = next;
    }
    return index;
}

// In record order, each attach unless its parent's tree has the record at its root.
std::vector<int> refuseLoops(const std::vector<int>& parents)
{
    std::vector<int> accepted(parents.size(), -1);
    std::vector<int> roots(parents.size());
    for (std::size_t i = 0; i < roots.size(); ++i)
        roots[i] = int(i);
    for (std::size_t i = 0; i < parents.size(); ++i) {
        if (parents[i] < 0)
            continue;
        const int parentRoot = findRoot(roots, parents[i]);
        if (parentRoot == int(i))
            continue;
        accepted[i] = parents[i];
        roots[i] = parentRoot;
    }
    return accepted;
}

// Each record's children in record order; one more list, the last, holds the top-level
// records.
std::vector<std::vector<int>> childLists(const std::vector<int>& parents)
{
    std::vector<std::vector<int>> children(parents.size() + 1);
    for (std::size_t i = 0; i < parents.size(); ++i)
        children[parents[i] < 0 ? parents.size() : std::size_t(parents[i])].push_back(int(i));
    return children;
}

// How often a positive number halves evenly.
int timesHalved(int number)
{
    int times = 0;
    for (; number % 2 == 0; number /= 2)
        ++times;
    return times;
}

} // namespace

PropertyItem::Id readRecordId(const QJsonValue& value)
{
    return PropertyItem::Id(readPositiveWhole(value, maxExactWhole));
}

int readRecordType(const QJsonValue& value)
{
    return int(readPositiveWhole(value, std::numeric_limits<int>::max()));
}

std::vector<int> settleParents(const std::vector<int>& parents, int maxDepth)
{
    std::vector<int> settled = refuseLoops(parents);
    const std::vector<std::vector<int>> children = childLists(settled);
    std::deque<int> pending(children.back().begin(), children.back().end());
    // Breadth first from the roots: with loops refused, every record is reached once.
    std::vector<int> depth(settled.size(), 1);
    while (!pending.empty()) {
        const std::size_t index = std::size_t(pending.front());
        pending.pop_front();
        for (int child : children[index]) {
            if (depth[index] < maxDepth)
                depth[std::size_t(child)] = depth[index] + 1;
            else
                settled[std::size_t(child)] = -1;
            pending.push_back(child);
        }
    }
    return settled;
}

std::vector<int> attachOrder(const std::vector<int>& settled)
{
    const std::vector<std::vector<int>> children = childLists(settled);
    std::vector<int> depth(settled.size(), 0);
    std::vector<std::vector<int>> rounds;
    std::deque<int> pending(children.back().begin(), children.back().end());
    while (!pending.empty()) {
        const std::size_t parent = std::size_t(pending.front());
        pending.pop_front();
        const std::vector<int>& below = children[parent];
        for (auto child = below.rbegin(); child != below.rend(); ++child) {
            depth[std::size_t(*child)] = depth[parent] + 1;
            const std::size_t round = std::size_t(timesHalved(depth[std::size_t(*child)]));
            if (rounds.size() <= round)
                rounds.resize(round + 1);
            rounds[round].push_back(*child);
            pending.push_back(*child);
        }
    }
    std::vector<int> order;
    order.reserve(settled.size() - children.back().size());
    for (const std::vector<int>& round : rounds)
        order.insert(order.end(), round.begin(), round.end());
    return order;
}

} // namespace wz::edit
