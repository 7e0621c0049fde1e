// Signal: a multicast notification (a button's onClick, a scroll view's onValueChanged). Listeners
// are called in the order added; a listener may add or remove listeners while being called (the
// change applies from the next invoke), and may even destroy the signal's owner. The list is
// shared with the invokes running over it and copied only when it changes during one, so an
// invoke allocates nothing.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace flail {

template <class... Args> class Signal {
  public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; the returned id removes it again.
    int addListener(Listener listener) {
        writable().push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void removeListener(int id) {
        if (!listeners_) return;
        for (size_t i = 0; i < listeners_->size(); ++i)
            if ((*listeners_)[i].first == id) {
                auto& list = writable(); // may be a fresh copy: found by index, not by iterator
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    bool hasListeners() const { return listeners_ && !listeners_->empty(); }

    void invoke(Args... args) const {
        std::shared_ptr<List> held = listeners_; // the list as it is now, whatever the calls change
        if (!held) return;
        for (auto& entry : *held)
            entry.second(args...);
    }

  private:
    using List = std::vector<std::pair<int, Listener>>;
    /// The list to change: in place unless an invoke is walking it, else a copy of it.
    List& writable() {
        if (!listeners_)
            listeners_ = std::make_shared<List>();
        else if (listeners_.use_count() > 1)
            listeners_ = std::make_shared<List>(*listeners_);
        return *listeners_;
    }
    std::shared_ptr<List> listeners_;
    int nextId_ = 1;
};

} // namespace flail
