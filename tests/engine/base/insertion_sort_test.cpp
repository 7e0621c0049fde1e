// The buffer-free sort the per-frame camera and canvas lists use: sorted, and equals keep their order.
#include "engine/base/insertion_sort.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace flail {

TEST(InsertionSort, SortsByTheKeyAndKeepsEqualsInTheirOrder) {
    using Item = std::pair<int, char>; // (key, tag)
    struct Case {
        std::vector<Item> in, out;
    };
    const Case cases[] = {
        {{}, {}},
        {{{1, 'a'}}, {{1, 'a'}}},
        {{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {0, 'e'}},
         {{0, 'e'}, {1, 'b'}, {1, 'd'}, {2, 'a'}, {2, 'c'}}},
        {{{3, 'a'}, {3, 'b'}, {3, 'c'}}, {{3, 'a'}, {3, 'b'}, {3, 'c'}}},
        {{{5, 'a'}, {4, 'b'}, {3, 'c'}, {2, 'd'}}, {{2, 'd'}, {3, 'c'}, {4, 'b'}, {5, 'a'}}},
    };
    for (const Case& c : cases) {
        std::vector<Item> items = c.in;
        insertionSort(items, [](const Item& a, const Item& b) { return a.first < b.first; });
        EXPECT_EQ(items, c.out);
    }
}

} // namespace flail
