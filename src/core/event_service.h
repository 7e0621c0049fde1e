// EventService: the process-wide registry of bus channels, one per message type, made the first
// time anybody asks for it. Callers get the channel at the moment of use and subscribe,
// unsubscribe or publish on it:
//   EventService::Instance().GetEvent<MessageImp::COIN_UPDATED>().Publish();
#pragma once

#include "core/event_base.h"

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace flail {

class EventService {
  public:
    /// The one registry, made on first use and kept until the process ends. Main thread.
    static EventService& Instance();

    /// The channel of message type T, made (default-constructed) on the first request; the same
    /// object every time until ClearAll. Main thread. Keep no reference to it across frames.
    template <class T> T& GetEvent() {
        static_assert(std::is_base_of_v<EventBase, T>, "bus messages derive from EventBase or EventBaseArg");
        auto it = _eventBases.find(std::type_index(typeid(T)));
        if (it == _eventBases.end()) {
            it = _eventBases.emplace(std::type_index(typeid(T)), std::unique_ptr<EventBase>(new T())).first;
        }
        return static_cast<T&>(*it->second);
    }
    /// Clears every channel's list, then forgets the channels, so the next GetEvent makes fresh
    /// ones. The game never calls it; tests do, to start clean. Not from inside a handler.
    void ClearAll();
    /// Channels made so far.
    size_t channelCount() const { return _eventBases.size(); }

  private:
    EventService() = default;
    static EventService* _instance;
    std::unordered_map<std::type_index, std::unique_ptr<EventBase>> _eventBases;
};

} // namespace flail
