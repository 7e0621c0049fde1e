// Bus channels. EventBase is the channel of a message without argument and the base of every
// channel; EventBaseArg<T> carries one argument of type T. A channel keeps its handlers in
// subscription order, each at most once, and calls them synchronously on Publish.
#pragma once

#include "core/event_handler.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace flail {

namespace detail {
/// Logs that a channel's list changed during its own publish (the rest of it is skipped).
void logListChangedDuringPublish(const std::string& channel);
/// Logs that a destroyed receiver was still subscribed (it is skipped and dropped).
void logDestroyedReceiver(const std::string& channel);
std::string channelName(const std::type_info& type);

/// An ordered list of handlers, absent until the first subscription.
template <class... Args> class HandlerList {
  public:
    void subscribe(const EventHandler<Args...>& handler) {
        if (!list_) list_.emplace();
        for (const auto& h : *list_)
            if (h == handler) return;
        list_->push_back(handler);
        ++version_;
    }
    void unsubscribe(const EventHandler<Args...>& handler) {
        if (!list_) return;
        for (auto it = list_->begin(); it != list_->end(); ++it)
            if (*it == handler) {
                list_->erase(it);
                ++version_;
                return;
            }
    }
    void clear() {
        if (!list_ || list_->empty()) return;
        list_->clear(); // the emptied list is kept for later subscriptions
        ++version_;
    }
    /// Calls every handler in order. A handler that changes this list ends the publish after
    /// itself (logged); an exception from a handler reaches the caller and the rest are skipped.
    /// Destroyed receivers are skipped and swept out when the outermost publish of this channel
    /// ends, so a nested publish never shifts the list under an outer one.
    void publish(const std::type_info& channel, Args... args) {
        if (!list_) return;
        const uint64_t version = version_;
        ++publishing_;
        struct Leave {
            HandlerList& list;
            const std::type_info& channel;
            ~Leave() {
                if (--list.publishing_ == 0 && list.deadSeen_) list.sweep(channel);
            }
        } leave{*this, channel};
        for (size_t i = 0; i < list_->size(); ++i) {
            EventHandler<Args...> h = (*list_)[i]; // a copy: the handler may unsubscribe itself
            if (!h.receiverAlive()) {
                deadSeen_ = true;
                continue;
            }
            h(args...);
            if (version_ != version) {
                logListChangedDuringPublish(channelName(channel));
                return;
            }
        }
    }
    bool exists() const { return list_.has_value(); }
    size_t size() const { return list_ ? list_->size() : 0; }

  private:
    void sweep(const std::type_info& channel) {
        deadSeen_ = false;
        if (!list_) return;
        size_t before = list_->size();
        std::erase_if(*list_, [](const EventHandler<Args...>& h) { return !h.receiverAlive(); });
        if (list_->size() == before) return;
        logDestroyedReceiver(channelName(channel));
        ++version_;
    }

    std::optional<std::vector<EventHandler<Args...>>> list_;
    uint64_t version_ = 0;
    int publishing_ = 0;    // depth of publishes of this channel now running
    bool deadSeen_ = false; // a destroyed receiver was skipped; swept when the outermost publish ends
};
} // namespace detail

class EventBase {
  public:
    using Handler = EventHandler<>;
    virtual ~EventBase() = default;
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    /// Appends `handler` unless an equal one is subscribed. Main thread.
    void Subscribe(const Handler& handler) { _actions.subscribe(handler); }
    /// Removes the equal handler, if any. Main thread.
    void Unsubscribe(const Handler& handler) { _actions.unsubscribe(handler); }
    /// Calls every handler in subscription order and returns after the last. Main thread.
    void Publish() { _actions.publish(typeid(*this)); }
    /// Empties the handler list.
    virtual void Clear() { _actions.clear(); }

    /// Handlers subscribed now (0 before the first subscription).
    virtual size_t subscriberCount() const { return _actions.size(); }

  protected:
    EventBase() = default;

  private:
    detail::HandlerList<> _actions;
};

template <class T> class EventBaseArg : public EventBase {
  public:
    using Handler = EventHandler<T>;
    using EventBase::Publish;
    using EventBase::Subscribe;
    using EventBase::Unsubscribe;

    void Subscribe(const Handler& handler) { _actions.subscribe(handler); }
    void Unsubscribe(const Handler& handler) { _actions.unsubscribe(handler); }
    /// Calls every handler with `payload`, in subscription order. Main thread.
    void Publish(T payload) { _actions.publish(typeid(*this), payload); }
    /// Empties this channel's list, then the base class's.
    void Clear() override {
        _actions.clear();
        EventBase::Clear();
    }
    size_t subscriberCount() const override { return _actions.size() + EventBase::subscriberCount(); }

  protected:
    EventBaseArg() = default;

  private:
    detail::HandlerList<T> _actions;
};

} // namespace flail
