// Pictures of the online services for a person to look at, at 1920x1080 and 1440x1080: the start
// screen with the feedback panel the status text asked for, the "More" corner's panel, and a
// rewarded video asked for no reward (next level) beside one asked for the relive. Written only
// when FLAIL_SCREENSHOTS names a folder.
#include "core/data.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/scene/game_object.h"
#include "menus/start/start_controller.h"
#include "services/ads_control.h"
#include "services/ads_tovak.h"
#include "services/simulated_ad_network.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

using namespace flail;
using namespace flail::test;

// Drives the real start screen at two window sizes and saves a picture of each panel and each kind
// of rewarded video. Every size gets its own UiHarness and status file, and the lambdas tap a
// named object, wait for a condition or save a picture. The steps depend on each other: the
// feedback panel is closed before the More button is tapped, and a video must be available before
// it is shown.
TEST(ServicesScreenshots, FeedbackPanelMoreCornerAndTheTwoRewardedCards) {
    const char* dir = std::getenv("FLAIL_SCREENSHOTS");
    if (!dir) GTEST_SKIP() << "set FLAIL_SCREENSHOTS=<folder> to write the services screenshots";
    std::filesystem::create_directories(dir);
    for (int width : {1920, 1440}) {
        const std::string tag = std::to_string(width) + "x1080";
        UiHarness ui(width, 1080, true);
        auto tap = [&](const char* name) {
            GameObject* go = GameObject::find(name);
            ASSERT_NE(go, nullptr) << name;
            ui.tap(UiHarness::screenPointOf(go));
            ui.runFrames(2);
        };
        // Bounded by 300 frames, not by wall time; the last done() also counts a condition that
        // came true in the final frame.
        auto waitFor = [&](const std::function<bool()>& done) {
            for (int i = 0; i < 300 && !done(); ++i)
                ui.frame();
            return done();
        };
        // The frame before saving brings the latest changes into the picture. A name such as
        // "more" at 1920 wide becomes services_more_1920x1080.png.
        auto shoot = [&](const std::string& name) {
            ui.frame();
            std::string path =
                (std::filesystem::path(dir) / ("services_" + name + "_" + tag + ".png")).string();
            EXPECT_TRUE(ui.presentation().saveScreenshot(path)) << path;
        };
        const std::filesystem::path status = ui.harness().dataDir() / "status.txt";
        ASSERT_TRUE(Files::writeText(status, "<appkey>K</appkey><sharebody>Come and flail!</sharebody>"
                                             "<feedback>on</feedback><suspend>off</suspend>"));
        // Set before the Start scene is loaded, so that the request reads this text, whose
        // feedback field is on and brings up the panel awaited below.
        AdsTovak::setDefaultUrl("file://" + status.string());
        Prefs::setString(Data::DAILY_REWARD_DATE,
                         StartController::today().text()); // no gift: the panel alone
        ASSERT_TRUE(ui.loadScene("Start"));
        ASSERT_TRUE(waitFor([] { return GameObject::find("PanelFeedback") != nullptr; }));
        shoot("start_feedback");
        tap("FeedbackLater");
        tap("MoreButton");
        shoot("more");
        tap("MoreClose");

        SimulatedAdNetwork& n = *SimulatedAdNetwork::active();
        // Keeps the card open until closeCard(), so there is time to take its picture.
        n.settings.autoFinish = false;
        n.settings.rewardedSeconds = 5;
        ASSERT_TRUE(waitFor([&] { return n.isRewardedVideoAvailable(); }));
        for (bool paid : {false, true}) {
            if (paid) {
                AdsTovak::Instence()->Showrewarded("relive");
            } else {
                AdsTovak::Instence()->Showrewarded();
            }
            ui.runSeconds(2);
            shoot(paid ? "video_for_a_reward" : "video_for_nothing");
            // Together with the 2 seconds before the picture this passes the 5 seconds of the
            // video, so it has played out when the card is closed.
            ui.runSeconds(3.2);
            n.closeCard();
            // The next round needs a new video, so the loop goes on only once one is available
            // again.
            ASSERT_TRUE(waitFor([&] { return n.isRewardedVideoAvailable(); }));
        }
    }
}
