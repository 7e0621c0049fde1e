// The battle's drag controller in the endless battle: keys and a gamepad drive it like a finger
// (the controller shows at its resting place and the fighter steers), a finger takes over, and a
// press and a move in one slow frame put the controller where the finger went down.
#include "battle/endless/one_endless_scene.h"
#include "combat/constants.h"
#include "combat/man_player.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {
struct EndlessBattle {
    UiHarness ui{1920, 1080};
    ManPlayer* player = nullptr;
    RectTransform* controller = nullptr;
    EndlessBattle() {
        OneEndlessScene::settings().bot = 0;
        OneEndlessScene::settings().print = false;
        ui.loadScene(OneEndlessScene::NAME);
        OneEndlessScene::settings() = {};
        ui.runSeconds(4); // past the countdown
        player = GameObject::findWithTag(Constants::Tag::TAG_PLAYER_1)->getComponent<ManPlayer>();
        controller = GameObject::find("Controller")->getComponent<RectTransform>();
    }
    Vec2 controllerOnScreen() const {
        return controller->canvas()->canvasToScreen(controller->anchoredPosition());
    }
};
} // namespace

TEST(BattleDragPad, KeysAndTheGamepadSteerTheFighterThroughTheController) {
    EndlessBattle b;
    ASSERT_NE(b.player, nullptr);
    Input::injectSteerKey(SteerKey::Right, true);
    b.ui.frame();
    b.ui.frame();
    EXPECT_NEAR(b.player->dragDirection.x, 1, 1e-4f);
    EXPECT_NEAR(b.player->dragDirection.y, 0, 1e-4f);
    Vec2 rest = b.controllerOnScreen();
    EXPECT_LT(rest.x, 960) << "the controller shows in the lower left";
    EXPECT_LT(rest.y, 540);
    Input::injectSteerKey(SteerKey::Right, false);
    Input::injectGamepadStick({0, 0.8f});
    b.ui.frame();
    EXPECT_NEAR(b.player->dragDirection.y, 1, 1e-4f) << "the stick takes over";
    Input::injectGamepadStick({});
    b.ui.frame();
    EXPECT_EQ(b.player->dragDirection, Vec3{}) << "released";
}

TEST(BattleDragPad, APressAndAMoveInOneFramePutTheControllerAtThePress) {
    EndlessBattle b;
    b.ui.press({600, 300});
    b.ui.move({700, 300});
    b.ui.frame();
    Vec2 at = b.controllerOnScreen();
    EXPECT_NEAR(at.x, 600, 1.0f) << "where the finger went down, not where it is";
    EXPECT_NEAR(at.y, 300, 1.0f);
    b.ui.release();
    b.ui.frame();
}

TEST(BattleDragPad, ASecondFingerPausesWhileTheFirstSteersAndNeverTakesTheDrag) {
    EndlessBattle b;
    Input::injectPress({600, 300}, 0);
    b.ui.frame();
    Input::injectMove({640, 300}, 0); // the drag begins here
    b.ui.frame();
    Input::injectMove({760, 300}, 0);
    b.ui.frame();
    ASSERT_GT(b.player->dragDirection.x, 0.5f) << "the first finger steers right";
    // A second finger dragging over the touch area leaves the first one's steering alone.
    Input::injectPress({1400, 500}, 1);
    Input::injectMove({1400, 200}, 1);
    b.ui.frame();
    EXPECT_GT(b.player->dragDirection.x, 0.5f);
    EXPECT_NEAR(b.controllerOnScreen().x, 600, 1.0f) << "the controller stays under the first finger";
    Input::injectRelease({1400, 200}, 1);
    b.ui.frame();
    EXPECT_GT(b.player->dragDirection.x, 0.5f) << "lifting the second finger ends nothing";

    GameObject* pause = GameObject::find("PauseButton");
    ASSERT_NE(pause, nullptr);
    const Vec2 at = UiHarness::screenPointOf(pause);
    Input::injectPress(at, 1);
    b.ui.frame();
    Input::injectRelease(at, 1);
    b.ui.frame();
    GameObject* panel = GameObject::find("PausePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy()) << "the second finger reached the pause button";
    Input::injectRelease({760, 300}, 0);
    b.ui.frame();
}
