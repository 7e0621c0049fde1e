// The bus registry and the bus's log lines.
#include "core/event_service.h"

#include "engine/base/log.h"

#include <cstdlib>
#include <cxxabi.h>

namespace flail {

// Owns the single registry of bus channels and writes the log lines that HandlerList asks for
// while publishing, naming the channel by its readable type.
EventService* EventService::_instance = nullptr;

EventService& EventService::Instance() {
    if (!_instance) _instance = new EventService(); // never replaced, never freed
    return *_instance;
}

void EventService::ClearAll() {
    // Clear is virtual, so a channel with an argument empties both its own list and the base one.
    for (auto& [type, channel] : _eventBases)
        channel->Clear();
    _eventBases.clear();
}

namespace detail {
std::string channelName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    // The demangled text is allocated with malloc, so it is freed here, after name has copied it;
    // freeing null is harmless.
    std::free(readable);
    return name;
}
void logListChangedDuringPublish(const std::string& channel) {
    Log::error("bus: " + channel +
               " changed its subscribers while publishing; the rest of that publish is skipped");
}
void logDestroyedReceiver(const std::string& channel) {
    Log::error("bus: a destroyed object was still subscribed to " + channel + "; skipped and unsubscribed");
}
} // namespace detail

} // namespace flail
