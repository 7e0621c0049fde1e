// Until the ad manager is merged the requests are logged and nothing is shown.
#include "battle/battle_ads.h"

#include "engine/base/log.h"

namespace flail {

void BattleAds::interstitial() {
    Log::info("ads: interstitial requested (no ad manager in this build)");
}
void BattleAds::rewarded() {
    Log::info("ads: rewarded video requested (no ad manager in this build)");
}
void BattleAds::hideBanner() {}

} // namespace flail
