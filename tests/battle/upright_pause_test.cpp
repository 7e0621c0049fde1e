// A phone turned upright mid-battle: the battle pauses and the hint to turn it shows; turned back,
// the pause panel stays up until its resume button is pressed. Upright at the start of a menu,
// nothing happens.
#include "battle/battle_back_key.h"
#include "battle/level/gaint_game_manager.h"
#include "battle/level/one_level_mode.h"
#include "battle/level/one_level_scene.h"
#include "battle/upright_pause.h"
#include "core/data.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {
bool shown(const char* name) {
    GameObject* go = GameObject::find(name);
    return go && go->activeInHierarchy();
}
} // namespace

TEST(UprightPause, TurningThePhoneUprightPausesTheBattleAndTurningBackLeavesThePausePanel) {
    UiHarness ui(1920, 1080);
    BattleBackKey::install();
    Data::setUserGuideFinish();
    OneLevelMode::saveLevelCurrent(0);
    OneLevelScene::settings().bot = 1;
    OneLevelScene::settings().print = false;
    ui.loadScene(OneLevelScene::NAME);
    OneLevelScene::settings() = {};
    ui.runSeconds(6); // past the countdown, fighting
    auto* turn = ui.harness().findComponent<UprightPause>();
    auto* flow = ui.harness().findComponent<GaintGameManager>();
    ASSERT_TRUE(turn && flow);
    ASSERT_FALSE(shown("PausePanel"));
    EXPECT_GT(Time::timeScale(), 0);

    ui.presentation().resize(390, 844); // held upright
    ui.runFrames(2);
    EXPECT_TRUE(Screen::upright());
    EXPECT_TRUE(shown("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(turn->hintShowing());

    ui.presentation().resize(844, 390); // turned back: still paused, the hint gone
    ui.runFrames(2);
    EXPECT_FALSE(turn->hintShowing());
    EXPECT_TRUE(shown("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 0);
    flow->resume();
    ui.runFrames(2);
    EXPECT_FALSE(shown("PausePanel"));
    EXPECT_GT(Time::timeScale(), 0);

    // Upright again while the pause panel is up: one pause, not two.
    flow->pause();
    ui.presentation().resize(390, 844);
    ui.runFrames(2);
    EXPECT_TRUE(shown("PausePanel"));
    flow->resume();
    ui.runFrames(2);
    EXPECT_GT(Time::timeScale(), 0) << "a single resume goes on";
    Time::setTimeScale(1);
}
