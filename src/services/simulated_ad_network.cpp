// The simulated network's rules and clock. All times are real seconds counted by tick(), so a card
// keeps counting while game time is stopped under it.
#include "services/simulated_ad_network.h"
#include "services/ad_card_overlay.h"

#include "engine/base/log.h"
#include "engine/base/text_line.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace flail {

SimulatedAdNetwork::SimulatedAdNetwork() = default;

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // A card still up has game time stopped, and nobody else would restore the scale once the
    // network is gone.
    if (card_ != Card::None) Time::setTimeScale(savedTimeScale_);
    // The overlay was created with a pointer to this network and may outlive it.
    if (AdCardOverlay* o = overlay_.get()) o->detach();
}

SimulatedAdNetwork* SimulatedAdNetwork::active() {
    return dynamic_cast<SimulatedAdNetwork*>(&AdService::current());
}

// The explicit setting wins. Without an engine the answer is automatic too, since there is no
// window in which a player could close a card.
bool SimulatedAdNetwork::autoFinishing() const {
    if (settings.autoFinish) return *settings.autoFinish;
    Engine* engine = Engine::current();
    return !engine || engine->config().headless;
}

// Makes the overlay on first use, and again if the earlier one has gone. Callers that act on the
// result still check it for null.
AdCardOverlay* SimulatedAdNetwork::overlay() {
    if (AdCardOverlay* o = overlay_.get()) return o;
    overlay_ = AdCardOverlay::create(this);
    return overlay_.get();
}

// Asks whether any format at all was started, not a particular one; `what` only fills the log
// line.
bool SimulatedAdNetwork::ready(const char* what) const {
    if (!formats_.empty()) return true;
    Log::info(std::string("ads: ") + what + " asked before the network was started; ignored");
    return false;
}

void SimulatedAdNetwork::init(const std::string& appKey) {
    static constexpr AdFormat ALL[] = {AdFormat::Interstitial, AdFormat::RewardedVideo, AdFormat::Banner};
    init(appKey, ALL);
}

void SimulatedAdNetwork::init(const std::string& appKey, std::span<const AdFormat> formats) {
    if (appKey.empty()) {
        Log::warning("ads: the network refuses to start without an app key");
        return;
    }
    // Repeated calls add formats and replace the key; they never remove a format.
    appKey_ = appKey;
    TextLine<> line("ads: simulated network started for ");
    for (size_t i = 0; i < formats.size(); ++i) {
        formats_.insert(formats[i]);
        line << (i == 0 ? "" : ", ") << adFormatName(formats[i]);
    }
    Log::info(line);
    // Made even though nothing is drawn yet, because the overlay's frames drive tick() and so the
    // loading below.
    overlay();
    bool rewarded = false;
    for (AdFormat f : formats)
        rewarded = rewarded || f == AdFormat::RewardedVideo;
    // A second init must not restart a load under way or replace a video already available. While
    // a rewarded card is up, finishCard() will start the next load itself.
    if (rewarded && !rewardedAvailable_ && !rewardedLoading_ && card_ != Card::RewardedVideo) {
        rewardedLoading_ = true;
        rewardedLoadLeft_ = autoFinishing() ? 0 : settings.loadSeconds;
    }
}

void SimulatedAdNetwork::loadInterstitial() {
    if (!initialized(AdFormat::Interstitial)) {
        // Called for its log line alone: it speaks when no format was started, and the next line
        // covers the case where only others were.
        ready("an interstitial load");
        if (!formats_.empty()) Log::info("ads: interstitials were not started; load ignored");
        return;
    }
    overlay();
    if (card_ == Card::Interstitial) {
        Log::info("ads: an interstitial is on screen; the next one loads after it closes");
        return;
    }
    // A load under way or an ad already loaded is kept, so repeated calls do not restart the
    // countdown.
    if (interstitial_ != Load::None) return;
    if (autoFinishing()) {
        interstitial_ = Load::Ready;
    } else {
        interstitial_ = Load::Loading;
        interstitialLoadLeft_ = settings.loadSeconds;
    }
}

std::string SimulatedAdNetwork::paced() const {
    if (battlesEnded_ < settings.freeBattles)
        return std::to_string(battlesEnded_) + " of the run's first " + std::to_string(settings.freeBattles) +
               " battles ended";
    // The longer interval wins: with the defaults, max(60, 180) gives 180 seconds. The last
    // showing starts at minus infinity, so the first interstitial is held back by the battle count
    // alone.
    float interval = std::max(settings.minInterstitialInterval, settings.playSecondsPerInterstitial);
    if (now_ - lastInterstitialAt_ < interval)
        return std::to_string(static_cast<int>(now_ - lastInterstitialAt_)) +
               " s since the last one (at least " + std::to_string(static_cast<int>(interval)) + " s)";
    return {};
}

bool SimulatedAdNetwork::isInterstitialReady() const {
    return initialized(AdFormat::Interstitial) && interstitial_ == Load::Ready && card_ == Card::None &&
           paced().empty();
}

void SimulatedAdNetwork::showInterstitial() {
    if (!ready("an interstitial")) return;
    overlay();
    if (card_ != Card::None) {
        Log::info("ads: an ad is already on screen; interstitial ignored");
    } else if (interstitial_ != Load::Ready) {
        Log::info("ads: no interstitial loaded; request ignored");
    } else if (std::string why = paced(); !why.empty()) {
        Log::info("ads: interstitial paced, " + why);
    } else {
        // The loaded ad is used up, so another loadInterstitial() is needed before the next
        // showing. The pacing interval runs from this opening, not from the close.
        interstitial_ = Load::None;
        lastInterstitialAt_ = now_;
        ++interstitialsShown_;
        // An infinite duration means an interactive interstitial never ends by itself; it waits
        // for closeCard().
        openCard(Card::Interstitial, autoFinishing() ? settings.autoCardSeconds : INFINITY);
        Log::info("ads: interstitial shown");
    }
}

bool SimulatedAdNetwork::isRewardedVideoAvailable() const {
    return initialized(AdFormat::RewardedVideo) && rewardedAvailable_ && card_ == Card::None;
}

void SimulatedAdNetwork::showRewardedVideo() {
    if (!ready("a rewarded video")) return;
    overlay();
    if (card_ != Card::None) {
        Log::info("ads: an ad is already on screen; rewarded video ignored");
    } else if (!isRewardedVideoAvailable()) {
        Log::info("ads: no rewarded video available; request ignored");
    } else {
        // Listeners hear that the video is gone before the card opens and game time stops.
        setRewardedAvailable(false);
        ++rewardedShown_;
        openCard(Card::RewardedVideo, autoFinishing() ? settings.autoCardSeconds : settings.rewardedSeconds);
        Log::info("ads: rewarded video shown");
    }
}

void SimulatedAdNetwork::loadBanner(BannerSize size, BannerPosition position) {
    if (!initialized(AdFormat::Banner)) {
        ready("a banner");
        return;
    }
    // Size and position are taken on each call, so a banner already showing is changed in place by
    // the refresh.
    bannerSize_ = size;
    bannerPosition_ = position;
    if (!bannerVisible_) Log::info("ads: banner shown");
    bannerVisible_ = true;
    if (AdCardOverlay* o = overlay()) o->refresh();
}

void SimulatedAdNetwork::hideBanner() {
    if (bannerVisible_) Log::info("ads: banner hidden");
    bannerVisible_ = false;
    // Uses the existing overlay only; hiding a banner is no reason to create one.
    if (AdCardOverlay* o = overlay_.get()) o->refresh();
}

void SimulatedAdNetwork::shouldTrackNetworkState(bool track) {
    trackNetwork_ = track;
}

// While paused, tick() returns at once, so loading, pacing and the card's own clock all stand
// still.
void SimulatedAdNetwork::onApplicationPause(bool paused) {
    paused_ = paused;
}

bool SimulatedAdNetwork::closeButtonShown() const {
    if (card_ != Card::Interstitial) return false;
    // The second test matters when a card is shorter than the delay: a 1 second automatic card
    // shows its button at 1 second, not 2.
    return cardElapsed_ >= settings.interstitialCloseDelay || cardElapsed_ >= cardDuration_;
}

void SimulatedAdNetwork::openCard(Card card, float duration) {
    // The scale must be read before it is set to 0, and the write count taken after, so that
    // holdTime() can tell this write from anyone else's.
    savedTimeScale_ = Time::timeScale();
    Time::setTimeScale(0);
    ownScaleWrite_ = Time::timeScaleWrites();
    card_ = card;
    cardElapsed_ = 0;
    cardDuration_ = duration;
    rewardEnded_ = false;
    if (AdCardOverlay* o = overlay()) o->cardOpened();
}

void SimulatedAdNetwork::closeCard() {
    // Taps before the button shows are ignored. The automatic path in tick() calls finishCard()
    // directly and skips this test.
    if (card_ == Card::Interstitial && !closeButtonShown()) return;
    if (card_ == Card::None) return;
    if (card_ == Card::RewardedVideo && !rewardEnded_) Log::info("ads: rewarded video closed before its end");
    finishCard();
}

// State and time scale are put back before the closed event fires, so a listener finds no card up
// and may load or show the next ad from inside its handler.
void SimulatedAdNetwork::finishCard() {
    Card was = card_;
    card_ = Card::None;
    Time::setTimeScale(savedTimeScale_);
    if (AdCardOverlay* o = overlay_.get()) o->refresh();
    if (was == Card::Interstitial) {
        Log::info("ads: interstitial closed");
        onInterstitialAdClosed.invoke();
    } else if (was == Card::RewardedVideo) {
        // The next video starts loading only now, and its countdown runs in tick() while no card
        // is up.
        rewardedLoading_ = true;
        rewardedLoadLeft_ = autoFinishing() ? 0 : settings.loadSeconds;
        Log::info("ads: rewarded video closed");
        onRewardedVideoAdClosed.invoke();
    }
}

void SimulatedAdNetwork::setRewardedAvailable(bool available) {
    // Listeners are told of changes only, never of a repeated value.
    if (rewardedAvailable_ == available) return;
    rewardedAvailable_ = available;
    onRewardedVideoAvailabilityChanged.invoke(available);
}

void SimulatedAdNetwork::tick(float realSeconds) {
    if (paused_) return;
    now_ += realSeconds;
    if (interstitial_ == Load::Loading && (interstitialLoadLeft_ -= realSeconds) <= 0)
        interstitial_ = Load::Ready;
    // The countdown sits last in the condition, so it is reduced only while a load is pending and
    // no card is up.
    if (rewardedLoading_ && card_ == Card::None && (rewardedLoadLeft_ -= realSeconds) <= 0) {
        rewardedLoading_ = false;
        setRewardedAvailable(true);
    }
    if (card_ == Card::None) return;
    cardElapsed_ += realSeconds;
    bool automatic = autoFinishing();
    if (card_ == Card::Interstitial) {
        if (automatic && cardElapsed_ >= cardDuration_) finishCard();
        return;
    }
    if (rewardEnded_) {
        if (automatic) finishCard(); // the frame after it ended, as a viewer closes it
        return;
    }
    // With a 10 second card this closes it at 5 seconds. The ended event never fires on this path,
    // so no reward is reported.
    if (automatic && !settings.autoCompleteRewarded && cardElapsed_ >= cardDuration_ * 0.5f) {
        Log::info("ads: rewarded video closed before its end");
        finishCard();
    } else if (cardElapsed_ >= cardDuration_) {
        // The flag makes the ended event fire once per card. The card stays up until a later tick
        // or closeCard() finishes it.
        rewardEnded_ = true;
        Log::info("ads: rewarded video ended");
        onRewardedVideoAdEnded.invoke();
    }
}

void SimulatedAdNetwork::holdTime() {
    if (card_ == Card::None) return;
    // Counting writes also catches a scale set to the value it already had, which comparing values
    // would miss.
    if (Time::timeScaleWrites() != ownScaleWrite_) {
        // Someone set the scale while the card was up (a countdown starting or ending, a slow-down
        // wearing off): that is the value to go back to, 0 included; the card keeps the game still
        // until it closes.
        savedTimeScale_ = Time::timeScale();
        if (savedTimeScale_ != 0) Time::setTimeScale(0);
        // Taken after the write above, or the next call would mistake the card's own 0 for someone
        // else's and save it.
        ownScaleWrite_ = Time::timeScaleWrites();
    }
}

} // namespace flail
