// The battle's back key: Escape or the phone's back key, and a gamepad's Start, pause the endless
// battle and resume it on the pause panel; on the relive offer the back key declines it and on the
// result panel goes home (Start does neither); on the first battle's guide it starts the fight. The key's
// object is put in place once and outlives scene loads.
#include "battle/battle_back_key.h"
#include "battle/endless/one_endless_game_manager.h"
#include "battle/endless/one_endless_scene.h"
#include "battle/level/gaint_game_manager.h"
#include "battle/level/one_level_scene.h"
#include "core/data.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {

bool shows(const char* name) {
    return GameObject::find(name) != nullptr;
}

void back(UiHarness& ui, Key key = Key::Back) {
    Input::injectKey(key);
    ui.runFrames(2);
}

} // namespace

TEST(BattleBackKey, PausesTheBattleAndResumesItOnThePausePanel) {
    for (Key key : {Key::Back, Key::Pause}) {
        UiHarness ui;
        // As a run that starts in the battle: put in place before the first scene, once.
        BattleBackKey::install();
        BattleBackKey::install();
        OneEndlessScene::settings().bot = 0;
        OneEndlessScene::settings().print = false;
        ui.loadScene(OneEndlessScene::NAME);
        OneEndlessScene::settings() = {};
        ASSERT_EQ(ui.harness().engine().findObjectsOfType<BattleBackKey>().size(), 1u)
            << "it outlives the load";
        ui.runSeconds(6); // past the countdown
        // And out of any hit's slow-down, which a pause would keep and a resume give back.
        for (int i = 0; i < 120 && Time::timeScale() != 1.0f; ++i)
            ui.runFrames(1);
        ASSERT_EQ(Time::timeScale(), 1.0f);
        ASSERT_FALSE(shows("PausePanel")) << "not paused yet";
        back(ui, key);
        EXPECT_TRUE(shows("PausePanel")) << static_cast<int>(key);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        back(ui, key);
        EXPECT_FALSE(shows("PausePanel")) << "the second press resumes";
        EXPECT_EQ(Time::timeScale(), 1.0f);
        Time::setTimeScale(1);
    }
}

TEST(BattleBackKey, DeclinesTheReliveOfferThenGoesHomeFromTheResult) {
    UiHarness ui;
    BattleBackKey::install();
    OneEndlessScene::settings().bot = 0;
    OneEndlessScene::settings().print = false;
    ui.loadScene(OneEndlessScene::NAME);
    OneEndlessScene::settings() = {};
    ui.runSeconds(4);
    ui.harness().findComponent<OneEndlessGameManager>()->fail();
    ui.runFrames(2);
    ASSERT_TRUE(shows("ReliveOffer"));
    back(ui, Key::Pause);
    EXPECT_TRUE(shows("ReliveOffer")) << "a gamepad's Start only pauses and resumes";
    back(ui);
    EXPECT_FALSE(shows("ReliveOffer")) << "the offer is declined";
    EXPECT_TRUE(shows("ResultBtns0"));
    EXPECT_EQ(ui.engine().sceneName(), OneEndlessScene::NAME);
    back(ui);
    EXPECT_EQ(ui.engine().sceneName(), "Start") << "back on the result goes where HOME goes";
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(BattleBackKey, StartsTheFightFromTheGuideAndGoesHomeFromAVictory) {
    UiHarness ui;
    BattleBackKey::install();
    OneLevelScene::settings() = {0, 0, false, -1};
    ui.loadScene(OneLevelScene::NAME);
    OneLevelScene::settings() = {};
    ui.runFrames(3);
    ASSERT_TRUE(shows("UserGuide"));
    back(ui);
    EXPECT_FALSE(shows("UserGuide"));
    EXPECT_TRUE(Data::isUserGuideFinish());
    ui.runSeconds(4);
    ui.harness().findComponent<GaintGameManager>()->win();
    ui.runFrames(2);
    ASSERT_TRUE(shows("SuccessBtns0"));
    back(ui);
    EXPECT_EQ(ui.engine().sceneName(), "Start");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}
