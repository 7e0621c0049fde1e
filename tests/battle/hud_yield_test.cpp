// The top row makes way: a fighter under the player's panel fades the panel to its see-through
// share, and the panel comes back once the fighter has gone; a panel no fighter is under stays solid.
#include "battle/camera_resize.h"
#include "battle/hud_yield.h"
#include "battle/level/one_level_mode.h"
#include "battle/level/one_level_scene.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "core/data.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

TEST(HudYield, APanelFadesOverAFighterUnderItAndComesBack) {
    UiHarness ui(1920, 1080);
    Data::setUserGuideFinish();
    OneLevelMode::saveLevelCurrent(0);
    OneLevelScene::settings().bot = 0;
    OneLevelScene::settings().print = false;
    ui.loadScene(OneLevelScene::NAME);
    OneLevelScene::settings() = {};
    ui.runSeconds(4.5);
    auto* yield = ui.harness().findComponent<HudYield>();
    auto* player = ui.harness().findComponent<ManPlayer>();
    GameObject* leftPanel = GameObject::find("PlayerPanel");
    GameObject* rightPanel = GameObject::find("OpponentPanel");
    ASSERT_TRUE(yield && player && leftPanel && rightPanel);
    auto* left = leftPanel->getComponent<RectTransform>();
    auto* right = rightPanel->getComponent<RectTransform>();
    EXPECT_EQ(yield->opacity(left), 1.0f);

    // Hold the player's fighter under the middle of its own panel for a second.
    Camera* cam = Camera::main();
    Vec2 corners[4];
    left->getCanvasCorners(corners);
    Vec2 mid = left->canvas()->canvasToScreen((corners[0] + corners[2]) * 0.5f);
    for (int i = 0; i < 60; ++i) {
        Vec3 w = cam->screenToWorldPoint({mid.x, mid.y, 0});
        player->transform().setPosition({w.x, w.y, 0});
        ui.runFrames(1);
    }
    EXPECT_NEAR(yield->opacity(left), HudYield::FADED, 1e-4f);
    EXPECT_EQ(yield->opacity(right), 1.0f) << "nobody under the opponent's panel";

    // Everyone well away from the top row (the opponent may have followed).
    ManAI* opponent = nullptr;
    for (ManAI* ai : ui.harness().engine().findObjectsOfType<ManAI>())
        if (ai->enabled()) opponent = ai; // the player's fighter carries a ManAI too, switched off
    ASSERT_TRUE(opponent);
    for (int i = 0; i < 60; ++i) {
        player->transform().setPosition({0, -4, 0});
        opponent->transform().setPosition({3, -4, 0});
        ui.runFrames(1);
    }
    EXPECT_EQ(yield->opacity(left), 1.0f);
}
