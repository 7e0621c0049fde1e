// Sorted insertion and removal for the engine's component registries.
#include "engine/scene/component_registry.h"

#include "engine/scene/component.h"

#include <algorithm>

namespace flail {
namespace {
// Keeps component pointers sorted by their object's creation order, then their own, an order that
// both the end check and the binary search in add rely on.
bool before(const Component* a, const Component* b) {
    uint64_t ao = a->gameObject()->creationOrder(), bo = b->gameObject()->creationOrder();
    return ao != bo ? ao < bo : a->creationOrder() < b->creationOrder();
}
} // namespace

void ComponentRegistry::add(Component* c) {
    // Nearly always the newest: check the end first.
    if (items_.empty() || before(items_.back(), c)) {
        items_.push_back(c);
    } else {
        auto it = std::lower_bound(items_.begin(), items_.end(), c, before);
        if (it != items_.end() && *it == c) return;
        items_.insert(it, c);
    }
    ++version_;
}

void ComponentRegistry::joined() {
    ++members_;
    // Growing at least twofold keeps this rare: a ninth member at capacity 8 reserves 16.
    if (items_.capacity() < members_) items_.reserve(std::max(members_, 2 * items_.capacity()));
}

void ComponentRegistry::left() {
    if (members_ > 0) --members_;
}

void ComponentRegistry::remove(Component* c) {
    auto it = std::find(items_.begin(), items_.end(), c);
    if (it == items_.end()) return;
    // Shifts the rest down instead of swapping in the last, since add needs the list sorted.
    items_.erase(it);
    ++version_;
}

} // namespace flail
