// Messages: bus messages of the advertising and promotion side. Declared for that side; nothing
// in the game publishes or listens to them yet.
#pragma once

#include "core/event_base.h"

#include <string>

namespace flail {

struct Messages {
    class PROMOTION_CLICK : public EventBaseArg<std::string> {};
    class PROMOTION_CLOSE : public EventBase {};
    class ADS_INTERSTITIAL_LOADED : public EventBase {};
    class ADS_BANNER_LOADED : public EventBase {};
};

} // namespace flail
