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
