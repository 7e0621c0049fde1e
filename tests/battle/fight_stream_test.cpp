// A seed is a fight: the same level and seed give the same result and the same bodies after
// every fixed step whatever happens around the fight in real time — the guide shown first or
// not, the countdown paused for two seconds, the status server answering at once, late or never.
#include "battle/count_down.h"
#include "battle/level/gaint_game_manager.h"
#include "battle/level/one_level_mode.h"
#include "battle/level/one_level_scene.h"
#include "core/data.h"
#include "engine/scene/time.h"
#include "services/ads_tovak.h"
#include "services/local_http_server.h"
#include "support/clean_process.h"
#include "support/pose_hash.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

enum class Net { AtOnce, After3s, Never };

struct Variant {
    const char* name;
    bool guideSeen;
    bool pauseCountdown; // 2 s of real time on the pause screen while the count runs
    Net net;
    int menuFrames = 0; // frames of another scene first, of an odd length (steps owed at the load)
};

struct Fight {
    std::vector<std::pair<long long, uint64_t>> poses; // (fixed step, pose) after each frame that stepped
    long long stepsBeforeFight = -1;
    GaintGameManager::Outcome outcome;
};

Fight play(const Variant& v, uint32_t seed) {
    resetProcessState();
    LocalHttpServer server(60);
    LocalHttpServer::Reply reply{200, "<appkey>K</appkey><feedback>off</feedback><suspend>off</suspend>"};
    reply.hang = v.net == Net::Never;
    reply.delaySeconds = v.net == Net::After3s ? 3 : 0;
    server.set("/status.txt", reply);
    AdsTovak::setDefaultUrl(server.url("/status.txt"));
    HarnessOptions ho;
    ho.seed = seed;
    UiHarness ui(1280, 720, false, ho); // the guide's button is tapped through the UI, as a player would
    Harness& h = ui.harness();
    OneLevelMode::saveLevelCurrent(4); // "level 5"
    if (v.guideSeen) Data::setUserGuideFinish();
    OneLevelScene::settings().bot = 1;
    OneLevelScene::settings().tapGuide = 1;
    OneLevelScene::settings().print = false;
    OneLevelScene::settings().quitAfterResult = -1;
    if (v.menuFrames > 0) {
        h.loadScene("Start");
        for (int i = 0; i < v.menuFrames; ++i)
            h.frame(0.013);
    }
    h.loadScene(OneLevelScene::NAME);
    OneLevelScene::settings() = {};
    const long long base = Time::fixedStepCount();
    auto* flow = h.findComponent<GaintGameManager>();
    Fight f;
    if (!flow) return f;
    bool paused = !v.pauseCountdown;
    bool counting = false;
    long long last = base;
    for (int i = 0; i < 240 * 60 && !(flow->outcome().shown && !flow->resultPending()); ++i) {
        h.frame();
        CountDown* count = h.findComponent<CountDown>();
        if (!paused && count && count->gameObject()->activeInHierarchy() &&
            Time::realtimeSinceStartup() > 2.5f) {
            flow->pause();
            h.runSeconds(2);
            flow->resume();
            paused = true;
        }
        counting = counting || count;
        if (f.stepsBeforeFight < 0 && counting && !count) f.stepsBeforeFight = Time::fixedStepCount() - base;
        // Up to the result: the advert the result may bring (the network's business) stops time.
        if (Time::fixedStepCount() != last && !flow->outcome().shown) {
            last = Time::fixedStepCount();
            f.poses.emplace_back(last - base, poseHash());
        }
    }
    f.outcome = flow->outcome();
    return f;
}

} // namespace

TEST(FightStream, TheFightOfASeedDoesNotLeanOnTheGuideAPauseOrTheNetwork) {
    const Variant variants[] = {
        {"guide seen", true, false, Net::AtOnce},
        {"guide shown first", false, false, Net::AtOnce},
        {"countdown paused 2 s", true, true, Net::AtOnce},
        {"status after 3 s", true, false, Net::After3s},
        {"status never", true, false, Net::Never},
        {"guide, pause and no status", false, true, Net::Never},
        {"after the start screen", true, false, Net::AtOnce, 37},
    };
    for (uint32_t seed : {5u, 11u}) {
        Fight first = play(variants[0], seed);
        ASSERT_TRUE(first.outcome.shown) << "seed " << seed;
        ASSERT_GT(first.poses.size(), 500u);
        EXPECT_EQ(first.stepsBeforeFight, 0) << "no game time passes before the fight";
        for (size_t i = 1; i < std::size(variants); ++i) {
            Fight other = play(variants[i], seed);
            SCOPED_TRACE(std::string(variants[i].name) + ", seed " + std::to_string(seed));
            EXPECT_EQ(other.stepsBeforeFight, 0);
            EXPECT_EQ(other.outcome.victory, first.outcome.victory);
            EXPECT_EQ(other.outcome.stars, first.outcome.stars);
            EXPECT_DOUBLE_EQ(other.outcome.seconds, first.outcome.seconds);
            ASSERT_EQ(other.poses.size(), first.poses.size());
            for (size_t k = 0; k < first.poses.size(); ++k)
                ASSERT_EQ(other.poses[k], first.poses[k])
                    << "first difference after fixed step " << first.poses[k].first;
        }
    }
}
