// Pictures of the level battle for a person to look at, on three screen shapes: the guide, the
// countdown, a three-opponent fight with the transient bar up, the pause panel, a three-star
// victory and a defeat. Written only when FLAIL_SCREENSHOTS names a folder.
#include "battle/level/gaint_man_gen_manager.h"
#include "battle/level/level_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace flail;
using namespace flail::test;

namespace {

// Filled in by position, so {3, 2, true, false} asks for level 3 with the guide already finished
// and no bot steering the player.
struct Scene {
    int level;
    uint32_t seed;
    bool guideDone, bot;
};

/// Loads the level, runs `until` frame by frame (it returns true when the picture is to be
/// taken), then draws that frame to `file`. False when `until` never held within `limit` s.
bool shoot(UiHarness& ui, const Scene& s, const std::string& file, double limit,
           const std::function<bool(GaintGameManager*, GaintManGenManager*)>& until) {
    // The event service is one instance for the whole process, and this test loads scene after
    // scene in it, so it is emptied before the new scene's objects subscribe.
    EventService::Instance().ClearAll();
    // loadScene is given only a scene name, so the level number has to be in the profile before
    // the load.
    OneLevelMode::saveLevelCurrent(s.level);
    if (s.guideDone) Data::setUserGuideFinish();
    // The settings are shared by the whole process: start from the defaults, set what this picture
    // needs, load, then put the defaults back so that no choice leaks into the next scene.
    OneLevelScene::settings() = {};
    OneLevelScene::settings().bot = s.bot ? 1 : 0;
    OneLevelScene::settings().tapGuide = 0;
    OneLevelScene::settings().print = false;
    OneLevelScene::settings().quitAfterResult = -1;
    ui.loadScene(OneLevelScene::NAME);
    OneLevelScene::settings() = {};
    // The wait can be thousands of frames long (120 s is 7200), so they are simulated without
    // being drawn.
    ui.presentation().setDrawEnabled(false);
    ui.frame();
    auto* flow = ui.harness().findComponent<GaintGameManager>();
    auto* gen = ui.harness().findComponent<GaintManGenManager>();
    bool ready = false;
    // The limit counts simulated frames at 60 a second: 3 s is at most 180 frames. The loop ends
    // on the very frame where `until` holds.
    for (int i = 0; i < static_cast<int>(limit * 60) && !ready; ++i) {
        ui.frame();
        ready = until(flow, gen);
    }
    // Two drawn frames: a text changed in the last undrawn one is laid out in the first.
    ui.presentation().setDrawEnabled(true);
    ui.frame();
    ui.frame();
    // Saved even when `until` never held, so a failed expectation still leaves a picture of where
    // the scene stood.
    ui.presentation().saveScreenshot(file);
    // The time scale outlives the scene, and a picture may be taken while the battle is paused or
    // slowed, so it goes back to 1 for the next one.
    Time::setTimeScale(1);
    return ready;
}

} // namespace

TEST(LevelScreenshots, GuideCountdownFightPauseVictoryDefeat) {
    const char* dir = std::getenv("FLAIL_SCREENSHOTS");
    if (!dir) GTEST_SKIP() << "set FLAIL_SCREENSHOTS=<folder> to write the level battle screenshots";
    std::filesystem::create_directories(dir);
    // The first level with exactly three opponents. If no level has three, this stays 0 and the
    // fight is shot on level 0.
    int triple = 0;
    for (int i = 0; i < OneLevelMode::getLevelCount(); ++i)
        if (OneLevelMode::getConfig(i).aiConfig.size() == 3) {
            triple = i;
            break;
        }
    // Width to height of 16:9, 20:9 and 4:3, so the layout is seen on a usual, a very wide and a
    // narrow screen.
    struct Size {
        int w, h;
    } sizes[] = {{1920, 1080}, {2400, 1080}, {1440, 1080}};
    for (Size z : sizes) {
        // The size goes into the file name, as in level_guide_1920x1080.png, so the three passes
        // of the loop do not overwrite each other.
        std::string tag = std::to_string(z.w) + "x" + std::to_string(z.h);
        auto path = [&](const char* name) {
            return (std::filesystem::path(dir) / (std::string(name) + "_" + tag + ".png")).string();
        };
        double t0 = 0;
        {
            UiHarness ui(z.w, z.h, true);
            EXPECT_TRUE(shoot(
                ui, {0, 1, false, false}, path("level_guide"), 3,
                [&](GaintGameManager*, GaintManGenManager*) { return Time::realtimeSinceStartup() > 1.3f; }));
        }
        {
            UiHarness ui(z.w, z.h, true);
            t0 = Time::realtimeSinceStartup();
            EXPECT_TRUE(shoot(ui, {3, 2, true, true}, path("level_countdown"), 3,
                              [&](GaintGameManager*, GaintManGenManager*) {
                                  return Time::realtimeSinceStartup() - t0 > 2.1f;
                              }));
        }
        {
            UiHarness ui(z.w, z.h, true);
            t0 = Time::realtimeSinceStartup();
            EXPECT_TRUE(shoot(ui, {triple, 3, true, true}, path("level_three_opponents"), 60,
                              [&](GaintGameManager*, GaintManGenManager* g) {
                                  // The bar is transient, so elapsed time alone is not enough:
                                  // after 7 s the wait goes on until the bar exists and is active,
                                  // with up to 60 s for that to happen.
                                  GameObject* bar = g->HPSliderAIObj.get();
                                  return Time::realtimeSinceStartup() - t0 > 7 && bar && bar->activeSelf();
                              }));
        }
        {
            UiHarness ui(z.w, z.h, true);
            t0 = Time::realtimeSinceStartup();
            EXPECT_TRUE(shoot(ui, {1, 4, true, true}, path("level_pause"), 10,
                              [&](GaintGameManager* f, GaintManGenManager*) {
                                  if (Time::realtimeSinceStartup() - t0 < 6) return false;
                                  // Pauses only when the panel is not already up. The two drawn
                                  // frames that follow are the ones that show it.
                                  if (!f->pausePanel->activeSelf()) f->pause();
                                  return true;
                              }));
        }
        {
            bool three = false;
            for (uint32_t seed = 1; seed < 30 && !three; ++seed) {
                UiHarness ui(z.w, z.h, true);
                // The result is not checked here, because an attempt may end in a defeat or with
                // fewer stars. Every attempt writes the same file and the loop stops at the first
                // three-star victory, so the picture that remains is that one.
                shoot(ui, {0, seed, true, true}, path("level_victory"), 120,
                      [](GaintGameManager* f, GaintManGenManager*) {
                          return f->outcome().shown && !f->resultPending() &&
                                 Time::realtimeSinceStartup() > 0;
                      });
                auto* f = ui.harness().findComponent<GaintGameManager>();
                three = f && f->outcome().victory && f->outcome().stars == 3;
            }
            EXPECT_TRUE(three);
        }
        {
            UiHarness ui(z.w, z.h, true);
            // With no bot the player is not steered, which is what lets the opponent win. The
            // picture waits until the result is shown and no longer pending.
            EXPECT_TRUE(shoot(ui, {0, 5, true, false}, path("level_defeat"), 120,
                              [](GaintGameManager* f, GaintManGenManager*) {
                                  return f->outcome().shown && !f->resultPending();
                              }));
        }
    }
}
