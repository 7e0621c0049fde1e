// BattleAds: the three advertising requests a battle makes, in one place, so the battle code
// does not care whether the ad manager is in this build yet.
#pragma once

namespace flail {

class BattleAds {
  public:
    static void interstitial();
    static void rewarded();
    static void hideBanner();
    /// An advert covers the screen now.
    static bool cardUp();
    /// A rewarded video could be shown now.
    static bool rewardedReady();
};

} // namespace flail
