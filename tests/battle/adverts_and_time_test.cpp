// Game time is never spent under an advert, and slow motion always wears off: a six-second
// rewarded video asked for by "next level" covers the new battle's countdown, which then shows
// 3, 2, 1 and the final word in full after the card has closed; a pause (or the app going to the
// background) at any frame of the K.O. slow motion gives the game back at full speed after the
// resume, and the result keeps its usual delay.
#include "battle/count_down.h"
#include "battle/knock_out.h"
#include "battle/level/gaint_game_manager.h"
#include "battle/level/one_level_mode.h"
#include "battle/level/one_level_scene.h"
#include "combat/constants.h"
#include "combat/man.h"
#include "core/data.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "services/simulated_ad_network.h"
#include "support/clean_process.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

// Level 0 with the guide done and nobody steering the player; runs until the countdown is over
// when `fight`.
GaintGameManager* openLevel(Harness& h, bool fight) {
    OneLevelMode::saveLevelCurrent(0);
    Data::setUserGuideFinish();
    OneLevelScene::settings() = {};
    OneLevelScene::settings().print = false;
    OneLevelScene::settings().quitAfterResult = -1;
    h.loadScene(OneLevelScene::NAME);
    OneLevelScene::settings() = {};
    h.runFrames(3);
    if (fight)
        for (int i = 0; i < 600 && h.findComponent<CountDown>(); ++i)
            h.frame();
    return h.findComponent<GaintGameManager>();
}

} // namespace

TEST(AdvertsAndTime, TheCountdownShowsInFullAfterARewardedVideoThatCoveredIt) {
    Harness h;
    GaintGameManager* flow = openLevel(h, false);
    ASSERT_NE(flow, nullptr);
    SimulatedAdNetwork& n = *SimulatedAdNetwork::active();
    h.runFrames(5); // the status text is read and the network started
    ASSERT_TRUE(n.isRewardedVideoAvailable());
    n.settings.autoCardSeconds = 6;
    flow->nextLevel();
    ASSERT_EQ(n.card(), SimulatedAdNetwork::Card::RewardedVideo);

    const double openedAt = Time::realtimeAsDouble();
    double closedAt = -1, finishedAt = -1;
    float gameUnderCard = 0;
    std::vector<std::pair<double, std::string>> shown; // after the close: when each text came
    for (int i = 0; i < 60 * 15 && finishedAt < 0; ++i) {
        h.frame();
        const double now = Time::realtimeAsDouble();
        if (n.card() != SimulatedAdNetwork::Card::None) {
            gameUnderCard += Time::deltaTime();
            continue;
        }
        if (closedAt < 0) closedAt = now;
        if (Time::timeScale() == 1) { // the countdown gave game time back: the fight is on
            finishedAt = now;
            break;
        }
        CountDown* count = h.findComponent<CountDown>();
        std::string text = count && count->txt ? count->txt->text() : "";
        if (shown.empty() || shown.back().second != text) shown.emplace_back(now - closedAt, text);
    }
    ASSERT_GE(closedAt, 0) << "the card never closed";
    ASSERT_GE(finishedAt, 0) << "the countdown never finished";
    EXPECT_NEAR(closedAt - openedAt, 6, 0.05);
    EXPECT_EQ(gameUnderCard, 0) << "game time ran under the card";
    const std::vector<std::string> expected = {"3", "2", "1", CountDown::FINAL_WORD};
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown[i].second, expected[i]);
        EXPECT_NEAR(shown[i].first, static_cast<double>(i), 0.05) << expected[i];
    }
    std::printf("card up %.3f s; after it:", closedAt - openedAt);
    for (const auto& [at, text] : shown)
        std::printf(" %s at %.3f s,", text.c_str(), at);
    std::printf(" the fight at %.3f s\n", finishedAt - closedAt);
    EXPECT_NEAR(finishedAt - closedAt, 4, 0.05);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST(AdvertsAndTime, APauseOrTheBackgroundAtAnyFrameOfTheKnockOutSlowMotionEndsAtFullSpeed) {
    // The window lasts 0.2 s of real time: 12 frames at 60 a second; a few more on each side.
    double slowest = 0;
    for (int k = 0; k <= 14; ++k)
        for (bool background : {false, true}) {
            resetProcessState();
            Harness h;
            GaintGameManager* flow = openLevel(h, true);
            ASSERT_NE(flow, nullptr);
            const std::string what =
                (background ? "background at frame " : "pause at frame ") + std::to_string(k);
            for (Man* m : h.engine().findObjectsOfType<Man>())
                if (m->gameObject()->tag == Constants::Tag::TAG_AI) m->onDamage(nullptr, 1e6f);
            h.runFrames(k);
            if (background)
                h.engine().broadcastApplicationPause(true); // the level opens its pause screen
            else
                flow->pause();
            ASSERT_FLOAT_EQ(Time::timeScale(), 0) << what;
            h.runSeconds(1);
            if (background) h.engine().broadcastApplicationPause(false);
            flow->resume();
            const double resumedAt = Time::realtimeAsDouble();
            h.runSeconds(0.5);
            EXPECT_FLOAT_EQ(Time::timeScale(), 1) << what;
            for (int i = 0; i < 60 * 5 && !flow->outcome().shown; ++i)
                h.frame();
            ASSERT_TRUE(flow->outcome().shown) << what;
            EXPECT_TRUE(flow->outcome().victory) << what;
            // The result's 2 s of game time, of which at most k frames ran before the pause.
            slowest = std::max(slowest, Time::realtimeAsDouble() - resumedAt);
            EXPECT_LT(Time::realtimeAsDouble() - resumedAt, GaintGameManager::RESULT_DELAY + 0.2) << what;
        }
    std::printf("longest resume to result over 30 runs: %.3f s\n", slowest);
}
