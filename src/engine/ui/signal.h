// Signal: a multicast notification (a button's onClick, a scroll view's onValueChanged). Listeners
// are called in the order added; a listener may add or remove listeners while being called (the
// change applies from the next invoke).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace flail {

template <class... Args> class Signal {
  public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; the returned id removes it again.
    int addListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void removeListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    bool hasListeners() const { return !listeners_.empty(); }

    void invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& entry : copy)
            entry.second(args...);
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

} // namespace flail
