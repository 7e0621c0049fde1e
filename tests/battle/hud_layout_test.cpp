// The battle HUD's top row on every screen shape, a phone's notch and rounded corners included:
// the fighter panels, the opponent's bar, the centre pill, the pause button and the coins never
// overlap one another and stay inside the safe area, in both battles.
#include "battle/level/one_level_mode.h"
#include "battle/level/one_level_scene.h"
#include "core/data.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

struct Box {
    std::string name;
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box screenBox(const char* name) {
    GameObject* go = GameObject::find(name);
    EXPECT_NE(go, nullptr) << name;
    if (!go) return {name, 0, 0, 0, 0};
    const RectTransform& rt = *go->getComponent<RectTransform>();
    Rect r = rt.rect();
    Vec2 lo = RectTransformUtility::localPointToScreenPoint(rt, {r.x, r.y});
    Vec2 hi = RectTransformUtility::localPointToScreenPoint(rt, {r.x + r.width, r.y + r.height});
    return {name, lo.x, lo.y, hi.x, hi.y};
}

void expectApartAndSafe(const std::vector<const char*>& names, const std::string& where) {
    const SafeInsets in = Screen::safeInsets();
    const float left = static_cast<float>(in.left), right = static_cast<float>(Screen::width() - in.right);
    const float top = static_cast<float>(Screen::height() - in.top);
    std::vector<Box> boxes;
    for (const char* n : names)
        boxes.push_back(screenBox(n));
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        EXPECT_GE(b.x0, left - 0.5f) << b.name << " in the left strip on " << where;
        EXPECT_LE(b.x1, right + 0.5f) << b.name << " in the right strip on " << where;
        EXPECT_LE(b.y1, top + 0.5f) << b.name << " in the top strip on " << where;
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(b.overlaps(boxes[j]))
                << b.name << " and " << boxes[j].name << " overlap on " << where;
    }
}

} // namespace

TEST(HudLayout, TheTopRowKeepsApartInsideTheSafeAreaOnEveryShape) {
    const struct {
        int w, h;
        SafeInsets insets;
    } shapes[] = {{1920, 1080, {}},
                  {2400, 1080, {}},
                  {1440, 1080, {}},
                  {844, 390, {47, 47, 0, 21}},
                  {2532, 1170, {141, 141, 0, 63}}};
    for (const auto& s : shapes) {
        const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) + " (insets " +
                                  std::to_string(s.insets.left) + ", " + std::to_string(s.insets.right) + ")";
        for (bool endless : {false, true}) {
            UiHarness ui(s.w, s.h);
            ui.presentation().setSafeInsets(s.insets);
            Data::setUserGuideFinish();
            OneLevelMode::saveLevelCurrent(0); // one opponent: its panel shows in the right corner
            OneLevelScene::settings().bot = 0;
            OneLevelScene::settings().print = false;
            ui.loadScene(endless ? "OneEndless" : OneLevelScene::NAME);
            OneLevelScene::settings() = {};
            ui.runSeconds(4.5);
            // The opponent's short-lived bar takes the right corner in the endless battle, the
            // opponent's panel in a level; either is laid out to share the row.
            GameObject* bar = nullptr; // hidden, so looked for among all objects
            for (const auto& go : ui.engine().objects())
                if (go && go->name == "TransientBar") bar = go.get();
            ASSERT_NE(bar, nullptr) << where;
            bar->setActive(true);
            ui.frame();
            const char* right = endless ? "TransientBar" : "OpponentPanel";
            expectApartAndSafe({"PlayerPanel", right, "CenterCounter", "PauseButton", "Coins"},
                               where + (endless ? " endless" : " level"));
            if (!endless)
                expectApartAndSafe({"PlayerPanel", "TransientBar", "CenterCounter", "PauseButton"},
                                   where + " level, several opponents");
        }
    }
}
