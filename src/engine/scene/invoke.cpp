// Delayed-call bookkeeping.
#include "engine/scene/invoke.h"

#include <algorithm>

namespace flail {

// The id is kept beside the pointer so that later passes can tell a destroyed owner without
// touching its memory.
void InvokeScheduler::schedule(Component* owner, const InvokeKey& key,
                               void (*thunk)(Component*, const InvokeKey&), double due, float rate) {
    entries_.push_back({owner, owner->id(), key, thunk, due, rate, false});
}

// Only marks the entries, since a thunk may call this while runDue walks them by index; that
// pass's final sweep removes them.
void InvokeScheduler::cancel(const Component* owner, const InvokeKey& key, bool matchKey) {
    for (Entry& e : entries_)
        if (e.owner == owner && (!matchKey || e.key == key)) e.cancelled = true;
}

bool InvokeScheduler::pending(const Component* owner, const InvokeKey& key, bool matchKey) const {
    // The id check keeps calls left by a destroyed component from counting for a new one at the
    // same address.
    for (const Entry& e : entries_)
        if (!e.cancelled && e.owner == owner && (!matchKey || e.key == key) &&
            ObjectRegistry::alive(e.ownerId))
            return true;
    return false;
}

void InvokeScheduler::runDue(double now) {
    running_ = true;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.cancelled) continue;
        if (!ObjectRegistry::alive(e.ownerId) || e.owner->destroyPending()) {
            // destroyed (or about to be): its calls never run
            if (!ObjectRegistry::alive(e.ownerId)) e.cancelled = true;
            continue;
        }
        if (e.due > now + 1e-6) continue; // float rates and frame sums drift by a few ulps
        // Copied out because an append may reallocate the vector and leave `e` dangling.
        Component* owner = e.owner;
        InvokeKey key = e.key;
        auto thunk = e.thunk;
        // Counts from the due time, not from `now`, so late frames don't shift the rhythm: due
        // 1.0, rate 0.5, run at 1.2 gives 1.5. The floor keeps a zero rate moving forward.
        if (e.rate >= 0)
            e.due += std::max(e.rate, 1e-4f);
        else
            e.cancelled = true;
        thunk(owner, key); // may append to entries_: `e` is not touched after this
    }
    running_ = false;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& x) { return x.cancelled; }),
        entries_.end());
}

void InvokeScheduler::dropOwner(const Component* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.cancelled = true;
    // During a pass, erasing would shift entries under runDue's index.
    if (!running_)
        entries_.erase(
            std::remove_if(entries_.begin(), entries_.end(), [](const Entry& x) { return x.cancelled; }),
            entries_.end());
}

int InvokeScheduler::count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

} // namespace flail
