// The AdsDemo screen: its buttons reach the ad manager, and a card over it takes the touches.
#include "services/ad_service.h"
#include "services/ads_tovak.h"
#include "services/simulated_ad_network.h"
#include "support/ui_harness.h"

#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace flail;
using namespace flail::test;

namespace {

TEST(AdsDemo, ButtonsShowTheCardsAndACardSwallowsTheNextTap) {
    {
        UiHarness ui{2400, 1080};
        ASSERT_TRUE(ui.loadScene("AdsDemo"));
        ui.frame();
        SimulatedAdNetwork& n = *SimulatedAdNetwork::active();
        for (int i = 0; i < 3000 && !n.isInterstitialReady(); ++i) {
            ui.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(n.isInterstitialReady());
        n.settings.autoCardSeconds = 30;
        GameObject* banner = GameObject::find("BannerButton");
        ASSERT_NE(banner, nullptr);
        ui.tap(UiHarness::screenPointOf(GameObject::find("InterstitialButton")));
        EXPECT_EQ(n.card(), SimulatedAdNetwork::Card::Interstitial);
        ui.tap(UiHarness::screenPointOf(banner)); // under the card: the banner stays
        EXPECT_TRUE(n.bannerVisible());
        ui.runSeconds(2.1); // the close button is up
        n.closeCard();
        EXPECT_EQ(n.card(), SimulatedAdNetwork::Card::None);
        ui.tap(UiHarness::screenPointOf(banner));
        EXPECT_FALSE(n.bannerVisible());
    }
}

} // namespace
