// The process-wide reset: one test's leftovers (an ad card still up, settings for a next load
// that never came, a finger still down, a small screen, a stand-in template, a quit request) are
// gone for the next, and a fresh engine runs game time again.
#include "support/clean_process.h"

#include "battle/endless/one_endless_scene.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/audio/audio_clip.h"
#include "engine/input/input.h"
#include "engine/platform/app.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "sandbox/duel_scene.h"
#include "services/ad_service.h"
#include "services/simulated_ad_network.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

TEST(CleanProcess, WhatOneTestLeavesIsGoneForTheNext) {
    const size_t templates = Resources::registrations().templates.size();
    const int width = Screen::width(), height = Screen::height();
    {
        Harness h;
        SimulatedAdNetwork& n = *SimulatedAdNetwork::active();
        n.init("key");
        n.settings.autoFinish = false;
        h.frame();
        n.showRewardedVideo();
        ASSERT_EQ(n.card(), SimulatedAdNetwork::Card::RewardedVideo);
        DuelScene::settings().playerHP = 1;
        OneEndlessScene::settings().bot = 1;
        Input::injectPress({10, 10});
        Input::beginFrame(); // what a presentation does at the start of a frame
        ASSERT_TRUE(Input::touching());
        Resources::registerTemplate("test/stand-in", [] { return GameObject::create("stand-in"); });
        EventService::Instance().GetEvent<MessageImp::GAME_FINISH>();
        App::quit();
        Screen::setSize(320, 200); // what a small presentation leaves behind
    }                              // the test ends with the card still up

    resetProcessState();
    EXPECT_EQ(SimulatedAdNetwork::active()->card(), SimulatedAdNetwork::Card::None);
    EXPECT_FALSE(SimulatedAdNetwork::active()->initialized(AdFormat::RewardedVideo));
    EXPECT_EQ(DuelScene::settings().playerHP, DuelSettings{}.playerHP);
    EXPECT_EQ(OneEndlessScene::settings().bot, OneEndlessSettings{}.bot);
    EXPECT_FALSE(Resources::hasTemplate("test/stand-in"));
    EXPECT_EQ(Resources::registrations().templates.size(), templates) << "the game's own stay";
    EXPECT_EQ(EventService::Instance().channelCount(), 0u);
    EXPECT_FALSE(App::quitRequested());
    EXPECT_FALSE(Input::touching());
    EXPECT_EQ(Screen::width(), width);
    EXPECT_EQ(Screen::height(), height);

    Harness next;
    double before = Time::timeAsDouble();
    next.runFrames(30);
    EXPECT_NEAR(Time::timeAsDouble() - before, 0.5, 1e-3) << "game time runs at scale 1";
}

// A tune still rendering on a worker when a test ends would run on into the next one, and a test
// that forks would copy a process whose worker may hold the allocator's locks.
TEST(CleanProcess, BackgroundMakesAreFinishedBeforeTheNextTest) {
    const std::string tune = "sounds/bg_fight"; // a music loop: far longer to make than a call
    Resources::clearCache();                    // an earlier test in this process may have made it
    ASSERT_EQ(Resources::loadInBackground<AudioClip>(tune), nullptr) << "a make is started, not done";
    resetProcessState();
    EXPECT_NE(Resources::loadInBackground<AudioClip>(tune), nullptr) << "the make had finished";
}
