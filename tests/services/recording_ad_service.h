// A recording fake of the ad service: every call is written down, and tests raise the network's
// notifications by hand.
#pragma once

#include "services/ad_service.h"

#include <string>
#include <vector>

namespace flail::test {

// Appends a short text to calls for each command it gets, so a test can compare a whole sequence,
// order included, with one vector. The three queries leave no entry, and two of them answer from
// public fields that the test sets. Nothing is loaded or shown, and no notification is raised from
// here.
class RecordingAdService final : public AdService {
  public:
    std::vector<std::string> calls;
    std::string key;
    bool rewardedAvailable = true;
    bool onScreen = false; // what adOnScreen() answers: a test opens and closes a "card" by hand

    void init(const std::string& appKey) override {
        key = appKey;
        calls.push_back("init all");
    }
    // Only a list of exactly one format, rewarded video, is written as "init rewarded"; an empty
    // list, or rewarded video beside another format, is "init some".
    void init(const std::string& appKey, std::span<const AdFormat> formats) override {
        key = appKey;
        calls.push_back(formats.size() == 1 && formats[0] == AdFormat::RewardedVideo ? "init rewarded"
                                                                                     : "init some");
    }
    void loadInterstitial() override { calls.push_back("load interstitial"); }
    void showInterstitial() override { calls.push_back("show interstitial"); }
    bool isInterstitialReady() const override { return true; }
    void showRewardedVideo() override { calls.push_back("show rewarded"); }
    bool isRewardedVideoAvailable() const override { return rewardedAvailable; }
    bool adOnScreen() const override { return onScreen; }
    // A 320 by 50 banner at the top is written as "banner top 320x50".
    void loadBanner(BannerSize size, BannerPosition position) override {
        calls.push_back(std::string("banner ") + (position == BannerPosition::Top ? "top " : "bottom ") +
                        std::to_string(size.width) + "x" + std::to_string(size.height));
    }
    void hideBanner() override { calls.push_back("hide banner"); }
    void shouldTrackNetworkState(bool track) override { calls.push_back(track ? "track on" : "track off"); }
    void onApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
};

} // namespace flail::test
