// The battle's back key: Escape or the phone's back key, and a gamepad's Start, pause the endless
// battle once; while the pause panel is up they change nothing. The key's object is put in place
// once and outlives scene loads.
#include "battle/battle_back_key.h"
#include "battle/endless/one_endless_scene.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

TEST(BattleBackKey, TheBackKeyAndAGamepadsStartPauseTheBattleOnce) {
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
        ui.runSeconds(4);
        ASSERT_EQ(GameObject::find("PausePanel"), nullptr) << "not paused yet";
        Input::injectKey(key);
        ui.runFrames(2);
        EXPECT_NE(GameObject::find("PausePanel"), nullptr) << static_cast<int>(key);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        Input::injectKey(key);
        ui.runFrames(2);
        EXPECT_NE(GameObject::find("PausePanel"), nullptr) << "a second press changes nothing";
        Time::setTimeScale(1);
    }
}
