// Delayed calls: a component's own operation called after a delay of game time, keyed by the
// member function so one kind can be cancelled while the others stay. The engine runs the due
// ones after update(); a destroyed owner's calls are dropped here, not by each caller.
#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace flail {

class InvokeScheduler {
  public:
    void schedule(Component* owner, const InvokeKey& key, void (*thunk)(Component*, const InvokeKey&),
                  double due, float rate);
    /// Cancels the owner's calls of `key` (all of them when `matchKey` is false).
    void cancel(const Component* owner, const InvokeKey& key, bool matchKey);
    bool pending(const Component* owner, const InvokeKey& key, bool matchKey) const;
    /// Runs every call due by game time `now`, in order of scheduling; calls scheduled while
    /// running wait for the next pass.
    void runDue(double now);
    void dropOwner(const Component* owner);
    void clear() { entries_.clear(); }
    int count() const;

  private:
    struct Entry {
        Component* owner;
        ObjectId ownerId;
        InvokeKey key;
        void (*thunk)(Component*, const InvokeKey&);
        double due;
        float rate; // < 0: once
        bool cancelled;
    };
    std::vector<Entry> entries_ = reserved(); // room for a busy fight's timers
    bool running_ = false;
    static std::vector<Entry> reserved() {
        std::vector<Entry> v;
        v.reserve(256);
        return v;
    }
};

} // namespace flail
