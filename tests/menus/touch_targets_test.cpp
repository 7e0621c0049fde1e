// Every touch target is big enough for a thumb on a small phone in landscape: 844x390 CSS pixels
// at 3 device pixels each, where a finger needs 48 CSS pixels (144 device pixels) both ways; and
// no text on those screens is drawn under 12 CSS pixels.
// Walks the menus, both battles with their pause panels, the relive offer and the advert cards,
// and checks each target's box on screen (the graphics that lead to one press handler together).
#include "battle/endless/endless_runner.h"
#include "battle/level/one_level_mode.h"
#include "battle/level/one_level_scene.h"
#include "core/data.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "menus/menu_fixture.h"
#include "services/review_card.h"
#include "services/store_review.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace flail;
using namespace flail::test;

namespace {
constexpr int WIDTH = 844 * 3, HEIGHT = 390 * 3;
constexpr float DEVICE_SCALE = 3, THUMB_CSS = 48, MIN_TEXT_CSS = 12;

/// The texts on screen now drawn under 12 CSS pixels, into `small` (once a name).
void collectSmallText(UiHarness& ui, const std::string& where, std::map<std::string, std::string>& small) {
    std::vector<UiDrawItem> items;
    UiRenderer::collect(ui.engine(), items);
    for (const UiDrawItem& item : items) {
        auto* text = dynamic_cast<Text*>(item.graphic);
        if (!text || text->text().empty() || text->color().a <= 0 || !item.canvas) continue;
        const float css = static_cast<float>(text->fontSize()) * item.canvas->scaleFactor() / DEVICE_SCALE;
        if (css < MIN_TEXT_CSS)
            small.emplace(where + "/" + text->gameObject()->name, "'" + text->text().substr(0, 24) + "' " +
                                                                      std::to_string(css).substr(0, 4) +
                                                                      " css px");
    }
}

/// The targets on screen now below a thumb's size, "name WxH css" each, into `small` (once a name),
/// and the texts below the smallest size a phone reads well.
void collectSmall(UiHarness& ui, const std::string& where, std::map<std::string, std::string>& small,
                  int& seen) {
    collectSmallText(ui, where, small);
    for (const TouchTarget& t : ui.presentation().eventSystem().touchTargets(ui.engine())) {
        ++seen;
        const float w = t.screen.width / DEVICE_SCALE, h = t.screen.height / DEVICE_SCALE;
        if (w >= THUMB_CSS && h >= THUMB_CSS) continue;
        small.emplace(where + "/" + t.object->name, std::to_string(static_cast<int>(w)) + "x" +
                                                        std::to_string(static_cast<int>(h)) + " css px");
    }
}

std::string list(const std::map<std::string, std::string>& small) {
    std::string out;
    for (const auto& [name, size] : small)
        out += "  " + name + " " + size + "\n";
    return out;
}
} // namespace

TEST(TouchTargets, EveryMenuScreenAtAPhonesSize) {
    MenuScreen s(WIDTH, HEIGHT);
    std::map<std::string, std::string> small;
    for (const char* scene : {"Start", "CharacterSelect", "PrepareOne", "LevelSelect", "Options"}) {
        ASSERT_TRUE(s.open(scene)) << scene;
        s.ui.runSeconds(1); // panels slide and pop in
        int seen = 0;
        collectSmall(s.ui, scene, small, seen);
        EXPECT_GT(seen, 0) << scene << " shows no touch target at all";
    }
    // The rating card the start screen may bring up.
    ASSERT_NE(ReviewCard::show(std::make_shared<ReviewOperation>()), nullptr);
    s.ui.runSeconds(1);
    int seen = 0;
    collectSmall(s.ui, "review card", small, seen);
    EXPECT_NE(GameObject::find("Star5"), nullptr);
    EXPECT_TRUE(small.empty()) << "too small:\n" << list(small);
}

TEST(TouchTargets, BothBattlesTheirPausePanelsAndTheReliveOffer) {
    std::map<std::string, std::string> small;
    int seen = 0;
    {
        UiHarness ui(WIDTH, HEIGHT);
        OneLevelScene::settings() = {1, 1, false, -1};
        ui.loadScene("OneLevel_gaint"); // level 0 with the guide's card
        OneLevelScene::settings() = {};
        ui.runFrames(30);
        collectSmall(ui, "level guide", small, seen);
        Data::setUserGuideFinish();
        OneLevelMode::saveLevelCurrent(2);
        OneLevelScene::settings() = {1, 0, false, -1};
        ui.loadScene("OneLevel_gaint");
        OneLevelScene::settings() = {};
        ui.runSeconds(5); // past the countdown
        collectSmall(ui, "level", small, seen);
        ui.tap(UiHarness::screenPointOf(GameObject::find("PauseButton")));
        ui.runSeconds(1);
        ASSERT_TRUE(GameObject::find("PausePanel") && GameObject::find("PausePanel")->activeInHierarchy());
        collectSmall(ui, "level pause", small, seen);
    }
    {
        HarnessOptions o;
        o.seed = 5;
        UiHarness ui(WIDTH, HEIGHT, false, o);
        EndlessScene e = loadEndless(ui.harness(), botRun(6, false));
        ui.runSeconds(5);
        collectSmall(ui, "endless", small, seen);
        // The bot plays on until it falls: the relive offer, then (declined) the result panel.
        auto* offer = ui.harness().findComponent<VideoTimeLimit>();
        runEndless(ui.harness(), e, 600, [&] {
            offer = ui.harness().findComponent<VideoTimeLimit>();
            return offer && offer->counting();
        });
        ASSERT_TRUE(offer && offer->counting());
        ui.runSeconds(0.5);
        collectSmall(ui, "relive offer", small, seen);
        runEndless(ui.harness(), e, 600);
        ui.runSeconds(1);
        collectSmall(ui, "endless result", small, seen);
    }
    EXPECT_GT(seen, 6);
    EXPECT_TRUE(small.empty()) << "too small:\n" << list(small);
}

TEST(TouchTargets, TheAdvertCardsCloseButtons) {
    UiHarness ui(WIDTH, HEIGHT);
    ui.loadScene("AdsDemo"); // headless it shows an interstitial and a rewarded video by itself
    std::map<std::string, std::string> small;
    int seen = 0;
    for (int i = 0; i < 30 * 60; i += 10) { // 30 s, looked at every tenth frame
        ui.runFrames(10);
        collectSmall(ui, "ads", small, seen);
    }
    EXPECT_GT(seen, 0);
    EXPECT_TRUE(small.empty()) << "too small:\n" << list(small);
}
