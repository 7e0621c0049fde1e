// The battle's ad requests go to the one ad manager (made on first use).
#include "battle/battle_ads.h"

#include "services/ad_service.h"
#include "services/ads_tovak.h"

namespace flail {

void BattleAds::interstitial() {
    if (AdsTovak* ads = AdsTovak::Instence()) ads->Showinterstitialplay();
}

void BattleAds::rewarded() {
    if (AdsTovak* ads = AdsTovak::Instence()) ads->Showrewarded();
}

void BattleAds::hideBanner() {
    if (AdsTovak* ads = AdsTovak::Instence()) ads->hideBanner();
}

bool BattleAds::cardUp() {
    return AdService::current().adOnScreen();
}

bool BattleAds::rewardedReady() {
    return AdsTovak::rewardedVideoReady();
}

} // namespace flail
