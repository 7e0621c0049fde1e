// The installed ad service: the simulated network unless a build or a test installs another.
#include "services/ad_service.h"
#include "services/simulated_ad_network.h"

namespace flail {
namespace {
std::unique_ptr<AdService>& slot() {
    static std::unique_ptr<AdService> installed;
    return installed;
}
int installs = 0;
} // namespace

const char* adFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::RewardedVideo:
        return "rewarded video";
    case AdFormat::Banner:
        return "banner";
    }
    return "?";
}

AdService& AdService::current() {
    if (!slot()) slot() = std::make_unique<SimulatedAdNetwork>();
    return *slot();
}

void AdService::install(std::unique_ptr<AdService> service) {
    slot() = service ? std::move(service) : std::make_unique<SimulatedAdNetwork>();
    ++installs;
}

int AdService::generation() {
    return installs;
}

} // namespace flail
