// FbAnalytics: the game's entry points for app events and purchases. They are not connected to
// any analytics service: they accept the event and do nothing, so callers never need to check.
#pragma once

#include "engine/scene/component.h"

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace flail {

class FbAnalytics : public Component {
  public:
    using Value = std::variant<int, float, std::string>;
    using Parameters = std::map<std::string, Value>;

    /// Event name and parameter name of the endless run's defeat (the kill count, as decimal text).
    static constexpr const char* EVENT_ENDLESS_DEFEAT = "endless_defeat";
    static constexpr const char* PARAM_KILLS = "kills";

    static void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum = std::nullopt,
                            const Parameters& parameters = {}) {
        (void)logEvent, (void)valueToSum, (void)parameters;
    }
    static void LogPurchase(float logPurchase, const std::string& currency,
                            const Parameters& parameters = {}) {
        (void)logPurchase, (void)currency, (void)parameters;
    }
};

} // namespace flail
