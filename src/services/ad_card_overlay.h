// AdCardOverlay: draws the simulated network's state over the game, on its own canvas above every
// scene canvas: the interstitial card (its close button after a short delay), the rewarded video
// card (countdown, progress bar, skip and close), and the banner strip at the top. A full-screen
// scrim under a card takes every touch. It also drives the network: it ticks it with real time
// each frame, keeps game time stopped while a card is up and tells it when a battle has ended
// (its pacing counts them). A rewarded video shown for no reward says so.
#pragma once

#include "engine/scene/component.h"

namespace flail {

class Button;
class GameObject;
class Image;
class SimulatedAdNetwork;
class Text;

class AdCardOverlay : public Component {
  public:
    static constexpr const char* OBJECT_NAME = "AdNetworkOverlay";

    /// Makes the overlay on a persistent canvas for `network`; nullptr without an engine.
    static AdCardOverlay* create(SimulatedAdNetwork* network);
    /// The network goes away: forget it, hide, and let the object go at the next safe point.
    void detach();
    /// Brings the drawing in line with the network now.
    void refresh();
    /// A card just opened (its buttons start hidden again).
    void cardOpened() { refresh(); }

    // The pieces, for tests that tap or read them.
    GameObject* scrim() const { return scrim_; }
    GameObject* interstitialCard() const { return interstitialHolder_; }
    GameObject* rewardedCard() const { return rewardedHolder_; }
    GameObject* banner() const { return banner_; }
    Button* interstitialClose() const { return interstitialClose_; }
    Button* rewardedSkip() const { return rewardedSkip_; }
    Button* rewardedClose() const { return rewardedClose_; }

  protected:
    void update() override;
    void onDestroy() override;
    void lateUpdate() override;

  private:
    void build();
    void buildInterstitial(GameObject* root);
    void buildRewarded(GameObject* root);
    void buildBanner(GameObject* root);
    /// A battle's result is up: the network's pacing counts it.
    void onBattleEnded();

    SimulatedAdNetwork* network_ = nullptr;
    bool detached_ = false;
    GameObject* scrim_ = nullptr;
    GameObject* interstitialHolder_ = nullptr;
    GameObject* rewardedHolder_ = nullptr;
    GameObject* interstitial_ = nullptr;
    GameObject* rewarded_ = nullptr;
    GameObject* banner_ = nullptr;
    Button* interstitialClose_ = nullptr;
    GameObject* interstitialWait_ = nullptr;
    Text* interstitialWaitText_ = nullptr;
    Text* interstitialKey_ = nullptr;
    Text* countdown_ = nullptr;
    Text* rewardStatus_ = nullptr;
    Text* rewardBadge_ = nullptr;
    Text* rewardCaption_ = nullptr;
    bool paidCard_ = false; // the video on screen was asked for a reward
    Image* progress_ = nullptr;
    Button* rewardedSkip_ = nullptr;
    Button* rewardedClose_ = nullptr;
};

} // namespace flail
