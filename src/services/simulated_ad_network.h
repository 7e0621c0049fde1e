// SimulatedAdNetwork: the desktop and headless AdService. It behaves as a real mediation SDK in
// test mode: nothing works before init, interstitials must be loaded and are paced (none before
// the end of a run's second battle, then one per three minutes of play, never two within a
// minute), rewarded videos count down and report ended and closed, the banner is a strip at the top.
// Cards are drawn over the game by AdCardOverlay; while one covers the screen game time stands
// still and the card takes the touches.
//
// Two ways to finish a card. Interactive (a window): the player taps the close button, which an
// interstitial shows after a short delay; a rewarded video can be skipped (no reward) or closed
// once it has played. Automatic (headless and tests, by default): the network finishes each card
// itself after `autoCardSeconds` of real time (0: on the next frame), so nothing waits for a tap.
#pragma once

#include "engine/scene/object.h"
#include "services/ad_service.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>

namespace flail {

class AdCardOverlay;

class SimulatedAdNetwork final : public AdService {
  public:
    enum class Card { None, Interstitial, RewardedVideo };

    struct Settings {
        /// Automatic finishing; none: automatic exactly when the engine runs headless.
        std::optional<bool> autoFinish;
        /// Automatic mode: real seconds a card stays up (0: finishes on the next frame).
        float autoCardSeconds = 0;
        /// Automatic mode: a rewarded video plays to its end (true) or is closed half-way (false).
        bool autoCompleteRewarded = true;
        /// Real seconds before an interstitial's close button appears.
        float interstitialCloseDelay = 2.0f;
        /// Interactive mode: length of a rewarded video, real seconds.
        float rewardedSeconds = 15.0f;
        /// Real seconds from one interstitial to the next one the network agrees to show: the
        /// floor under the pacing below.
        float minInterstitialInterval = 60.0f;
        // The pacing a player can live with: no interstitial until this many battles have ended
        // in the run, then at most one per this many seconds of play (the network's clock, which
        // stands while the app is in the background).
        int freeBattles = 2;
        float playSecondsPerInterstitial = 180.0f;
        /// Interactive mode: how long loading an ad takes (automatic mode loads at once).
        float loadSeconds = 1.0f;
    };

    SimulatedAdNetwork();
    ~SimulatedAdNetwork() override;

    /// The installed service when it is the simulated network, else nullptr. Main thread.
    static SimulatedAdNetwork* active();

    Settings settings;

    void init(const std::string& appKey) override;
    void init(const std::string& appKey, std::span<const AdFormat> formats) override;
    void loadInterstitial() override;
    void showInterstitial() override;
    bool isInterstitialReady() const override;
    void showRewardedVideo() override;
    bool isRewardedVideoAvailable() const override;
    bool adOnScreen() const override { return card_ != Card::None; }
    void loadBanner(BannerSize size, BannerPosition position) override;
    void hideBanner() override;
    void shouldTrackNetworkState(bool track) override;
    void onApplicationPause(bool paused) override;

    // What the overlay draws and tests look at.
    bool initialized(AdFormat format) const { return formats_.count(format) > 0; }
    const std::string& appKey() const { return appKey_; }
    Card card() const { return card_; }
    bool bannerVisible() const { return bannerVisible_; }
    BannerSize bannerSize() const { return bannerSize_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    bool tracksNetworkState() const { return trackNetwork_; }
    bool paused() const { return paused_; }
    /// Real seconds the current card has been up.
    float cardElapsed() const { return cardElapsed_; }
    /// Real seconds the current card lasts before it ends (rewarded) or closes itself (automatic).
    float cardDuration() const { return cardDuration_; }
    /// The interstitial's close button is showing.
    bool closeButtonShown() const;
    /// The current rewarded video has played to its end.
    bool rewardEarned() const { return rewardEnded_; }
    bool autoFinishing() const;
    /// The network's own clock: real seconds it has been ticked.
    double now() const { return now_; }
    /// A battle has ended (its result is up): counts towards the free battles.
    void battleEnded() { ++battlesEnded_; }
    int battlesEnded() const { return battlesEnded_; }
    /// Interstitials and rewarded videos shown since this network was made.
    int interstitialsShown() const { return interstitialsShown_; }
    int rewardedShown() const { return rewardedShown_; }

    /// The player closes the card: an interstitial (once its button shows), a rewarded video
    /// before its end (skipped, no reward) or after it. Ignored without a card.
    void closeCard();
    /// Advances the network by `realSeconds` (the overlay calls it every frame).
    void tick(float realSeconds);
    /// Keeps game time stopped while a card is up (the overlay calls it late in every frame).
    void holdTime();

  private:
    void openCard(Card card, float duration);
    void finishCard();
    void setRewardedAvailable(bool available);
    bool ready(const char* what) const;
    /// Why the pacing refuses an interstitial now ("" when it allows one).
    std::string paced() const;
    AdCardOverlay* overlay();

    std::set<AdFormat> formats_;
    std::string appKey_;
    enum class Load { None, Loading, Ready } interstitial_ = Load::None;
    float interstitialLoadLeft_ = 0;
    double lastInterstitialAt_ = -std::numeric_limits<double>::infinity();
    bool rewardedAvailable_ = false;
    bool rewardedLoading_ = false;
    float rewardedLoadLeft_ = 0;
    bool bannerVisible_ = false;
    BannerSize bannerSize_{};
    BannerPosition bannerPosition_ = BannerPosition::Top;
    bool trackNetwork_ = false;
    bool paused_ = false;

    Card card_ = Card::None;
    float cardElapsed_ = 0;
    float cardDuration_ = 0;
    bool rewardEnded_ = false;
    float savedTimeScale_ = 1;
    uint64_t ownScaleWrite_ = 0; // Time::timeScaleWrites() after the card's own last write

    double now_ = 0;
    int interstitialsShown_ = 0;
    int battlesEnded_ = 0;
    int rewardedShown_ = 0;
    Ref<AdCardOverlay> overlay_;
};

} // namespace flail
