// insertionSort: sorts a short, mostly sorted list in place, keeping equal elements in their order.
// Unlike std::stable_sort it takes no buffer, so code that sorts every frame (the cameras, the
// canvases) allocates nothing.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace flail {

template <class T, class Less> void insertionSort(std::vector<T>& items, Less less) {
    for (size_t i = 1; i < items.size(); ++i) {
        T item = std::move(items[i]);
        size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j)
            items[j] = std::move(items[j - 1]);
        items[j] = std::move(item);
    }
}

} // namespace flail
