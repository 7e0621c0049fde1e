// AdCover: an advert over a running fight leaves it paused.
#include "battle/ad_cover.h"

#include "battle/battle_ads.h"
#include "engine/base/log.h"

namespace flail {

void AdCover::asked() {
    if (!BattleAds::cardUp()) return;
    covering_ = true;
    Log::info("battle: an advert covers the fight; paused when it closes");
}

bool AdCover::closedNow() {
    if (!covering_ || BattleAds::cardUp()) return false;
    covering_ = false;
    return true;
}

} // namespace flail
