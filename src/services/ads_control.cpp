// Routing the network's rewarded-video notifications to the purpose they were asked for.
#include "services/ads_control.h"
#include "services/ad_service.h"

#include "engine/base/log.h"
#include "engine/base/text_line.h"
#include "engine/base/text_util.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace flail {

// Turns the ad service's rewarded-video notifications into signals that carry the purpose the
// video was asked for. expectReward() stores the purpose and sets awaiting_; whichever of
// videoEnded() and videoClosed() comes first clears both and raises the complete or the close
// signal, so one request is settled once. The listeners belong to one service generation, and
// Instance() and expectReward() attach them again after another service has been installed.
Ref<AdsControl> AdsControl::_instance;

AdsControl* AdsControl::Instance() {
    if (AdsControl* live = _instance.get()) {
        live->subscribe(); // the service may have been replaced since
        return live;
    }
    if (!Engine::current()) {
        Log::error("AdsControl used without a running engine");
        return nullptr;
    }
    GameObject* go = GameObject::create(OBJECT_NAME);
    dontDestroyOnLoad(go);
    AdsControl* c = go->addComponent<AdsControl>();
    _instance = c;
    c->subscribe();
    return c;
}

void AdsControl::subscribe() {
    // The generation tells which service the listener ids belong to, so repeated calls add no
    // second set. It starts at -1 while the install count starts at 0, so the first call gets
    // through.
    if (serviceGeneration_ == AdService::generation()) return;
    AdService& s = AdService::current();
    serviceGeneration_ = AdService::generation();
    awaiting_ = false; // a video of the old service never reports back
    // Listeners hold a weak reference: the service outlives engines (tests make many).
    Ref<AdsControl> self(this);
    endedId_ = s.onRewardedVideoAdEnded.addListener([self] {
        if (AdsControl* c = self.get()) c->videoEnded();
    });
    closedId_ = s.onRewardedVideoAdClosed.addListener([self] {
        if (AdsControl* c = self.get()) c->videoClosed();
    });
    interstitialId_ = s.onInterstitialAdClosed.addListener([self] {
        if (AdsControl* c = self.get()) c->onInterstitialClosed.invoke();
    });
    availableId_ = s.onRewardedVideoAvailabilityChanged.addListener([self](bool available) {
        if (AdsControl* c = self.get(); c && available) c->onRewardVideoLoaded.invoke();
    });
}

void AdsControl::unsubscribe() {
    if (serviceGeneration_ != AdService::generation()) return; // that service is gone with its listeners
    AdService& s = AdService::current();
    s.onRewardedVideoAdEnded.removeListener(endedId_);
    s.onRewardedVideoAdClosed.removeListener(closedId_);
    s.onInterstitialAdClosed.removeListener(interstitialId_);
    s.onRewardedVideoAvailabilityChanged.removeListener(availableId_);
    serviceGeneration_ = -1;
}

void AdsControl::onDestroy() {
    unsubscribe();
    if (_instance.get() == this) _instance = nullptr;
}

void AdsControl::expectReward(const std::string& purpose) {
    // Must come before awaiting_ is set: after a service change subscribe() clears that flag, and
    // the new request would be lost.
    subscribe();
    if (awaiting_)
        Log::warning("ads: rewarded video for '" + printableForLog(videoFrom, 80) +
                     "' replaced by a new one");
    videoFrom = purpose;
    awaiting_ = true;
}

// Leaves awaiting_ and videoFrom alone, so a video already in progress for another purpose can
// still report its own result.
void AdsControl::rewardUnavailable(const std::string& purpose) {
    Log::info("ads: no rewarded video for '" + printableForLog(purpose, 80) + "'");
    onRewardVideoClose.invoke(purpose);
}

void AdsControl::videoEnded() {
    if (!awaiting_) return;
    // The state is cleared before the signal goes out, so a listener that asks for another video
    // from its callback does not have the new purpose wiped afterwards.
    awaiting_ = false;
    std::string purpose = std::move(videoFrom);
    videoFrom.clear();
    Log::info(TextLine<>("ads: reward for '").printable(purpose, 80) << "'");
    onRewardVideoComplete.invoke(purpose);
}

void AdsControl::videoClosed() {
    if (!awaiting_) return; // ended already paid it, or nobody asked for a purpose
    awaiting_ = false;
    std::string purpose = std::move(videoFrom);
    videoFrom.clear();
    onRewardVideoClose.invoke(purpose);
}

} // namespace flail
