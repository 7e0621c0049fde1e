// AdsControl: the ad layer's notifications, which the relive offer and other screens listen to.
// The one instance is made on first use on a persistent object, so a listener always finds it.
// A rewarded video asked for a purpose (AdsTovak::Showrewarded(purpose)) reports back here:
// onRewardVideoComplete(purpose) once when the network says the video ended, or
// onRewardVideoClose(purpose) and no reward when it was closed before its end or could not be
// shown at all. Its other operations are kept for callers and do nothing.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/signal.h"

#include <functional>
#include <string>

namespace flail {

class AdsControl : public Component {
  public:
    static constexpr const char* OBJECT_NAME = "AdsControl";

    /// The one instance, made (on a persistent object) on the first call while an engine runs.
    /// Main thread. nullptr (logged) without an engine.
    static AdsControl* Instance();

    /// Purpose of the rewarded video in progress; empty when none is awaited.
    std::string videoFrom;

    /// An interstitial was closed.
    Signal<> onInterstitialClosed;
    /// A rewarded video became available.
    Signal<> onRewardVideoLoaded;
    /// A rewarded video asked for this purpose closed without a reward.
    Signal<std::string> onRewardVideoClose;
    /// A rewarded video asked for this purpose played to its end: grant the reward.
    Signal<std::string> onRewardVideoComplete;

    // Ad-network placement ids per platform; nothing reads them.
    std::string androidBannerId, androidInterstitialId, androidVideoId;
    std::string iosBannerId, iosInterstitialId, iosVideoId;
    std::string appId;

    /// AdsTovak: the next rewarded video is for `purpose` (replaces one still awaited).
    void expectReward(const std::string& purpose);
    /// AdsTovak: the video for `purpose` could not be shown; reports the close now.
    void rewardUnavailable(const std::string& purpose);
    /// AdsTovak: the next rewarded video is for no purpose.
    void forgetReward() {
        awaiting_ = false;
        videoFrom.clear();
    }
    /// A rewarded video for a purpose is in progress.
    bool awaitingReward() const { return awaiting_; }
    /// The same, asked without making the instance: does the video on screen pay anything?
    static bool rewardAwaited() {
        AdsControl* c = _instance.get();
        return c && c->awaiting_;
    }

    // Kept for callers; they do nothing.
    void HideBanner() {}
    void RequestBanner() {}
    void showAds() {}
    void PlayDelegateRewardVideo(const std::function<void(bool)>& onVideoPlayed) { (void)onVideoPlayed; }
    void ShowBanner() {}
    void MakeNewInterstial() {}
    void RateMyGame() {}
    void setAdsRemoved() {}
    void ShowFB() {}
    void ShowRewardVideo() {}
    void HandleInterstialAdClosed(const void* sender, const void* args) { (void)sender, (void)args; }

  protected:
    void onDestroy() override;

  private:
    void subscribe();
    void unsubscribe();
    void videoEnded();
    void videoClosed();

    static Ref<AdsControl> _instance;
    bool awaiting_ = false;
    int serviceGeneration_ = -1;
    int endedId_ = 0, closedId_ = 0, interstitialId_ = 0, availableId_ = 0;
};

} // namespace flail
