// AdService: what the game needs from an ad-mediation SDK, and nothing more. AdsTovak talks to the
// installed service only through this interface; the desktop and headless builds install the
// simulated network (simulated_ad_network.h), a phone build would install an adapter over the real
// SDK, and tests install a recording fake. Notifications are raised on the main thread.
#pragma once

#include "engine/ui/signal.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace flail {

enum class AdFormat { Interstitial, RewardedVideo, Banner };

enum class BannerPosition { Top, Bottom };

/// Banner size in density-independent points (the SDKs' standard phone banner is 320x50).
struct BannerSize {
    int width = 320;
    int height = 50;
    static constexpr BannerSize standard() { return {320, 50}; }
};

const char* adFormatName(AdFormat format);

class AdService {
  public:
    virtual ~AdService() = default;

    /// Starts the service with the app key for every format. Requests before this are ignored.
    virtual void init(const std::string& appKey) = 0;
    /// Starts (or restarts) the service for the listed formats only.
    virtual void init(const std::string& appKey, std::span<const AdFormat> formats) = 0;

    virtual void loadInterstitial() = 0;
    /// Shows the loaded interstitial; ignored when none is ready.
    virtual void showInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;

    /// Shows a rewarded video; ignored when none is available.
    virtual void showRewardedVideo() = 0;
    virtual bool isRewardedVideoAvailable() const = 0;

    /// Loading the banner is what brings it on screen.
    virtual void loadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void hideBanner() = 0;

    /// An advert (interstitial or rewarded video) covers the screen now. The game holds its
    /// countdown and pauses a running fight under it. A phone adapter answers from the SDK's
    /// opened and closed notifications.
    virtual bool adOnScreen() const = 0;

    /// Lets the service follow the device's network state (a real SDK re-requests on reconnect).
    virtual void shouldTrackNetworkState(bool track) = 0;
    /// The app went to (true) or came back from (false) the background.
    virtual void onApplicationPause(bool paused) = 0;

    // The four notifications the game listens to.
    Signal<> onInterstitialAdClosed;
    Signal<bool> onRewardedVideoAvailabilityChanged;
    Signal<> onRewardedVideoAdClosed;
    Signal<> onRewardedVideoAdEnded;

    /// The installed service; the simulated network until something else is installed. Main thread.
    static AdService& current();
    /// Installs `service` (tests: a recording fake); nullptr installs a fresh simulated network.
    /// Listeners of the old service are dropped with it. Main thread.
    static void install(std::unique_ptr<AdService> service);
    /// Goes up by one with every install: subscribers compare it to know their service still lives.
    static int generation();
};

} // namespace flail
