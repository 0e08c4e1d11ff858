#pragma once

#include <vector>

namespace wz {

// The elements of list whose run-time class is T (or derives from it), in list order.
template <class T, class List> std::vector<T*> dynamicListCast(const List& list)
{
    std::vector<T*> result;
    for (auto* element : list) {
        if (auto* cast = dynamic_cast<T*>(element))
            result.push_back(cast);
    }
    return result;
}

} // namespace wz
