// Plays one headless level battle through the harness and reports what the result panel and the
// referee saw. Shared by the scene tests, the screen-shape test and the (opt-in) campaign runs.
#pragma once

#include "battle/level/gaint_game_manager.h"
#include "battle/level/level_referee.h"
#include "battle/level/one_level_mode.h"
#include "battle/level/one_level_scene.h"
#include "core/data.h"
#include "core/event_service.h"
#include "engine/scene/time.h"
#include "support/clean_process.h"
#include "support/ui_harness.h"

#include <memory>
#include <string>
#include <vector>

namespace flail::test {

struct LevelRunOptions {
    bool bot = true;
    bool guideDone = true;     // the profile has finished the guide (no guide, the countdown at once)
    double maxSeconds = 240;   // real seconds of simulation before giving up
    int width = 0, height = 0; // a screen of this size (presentation without drawing); 0: none
    std::string levelText;     // levels to play instead of the shipped file (tuning runs); "": shipped
};

struct LevelRun {
    GaintGameManager::Outcome outcome;
    std::vector<std::string> lines;
    int storedStars = 0, unlocked = 0;
};

/// Loads "OneLevel_gaint" for `level` in a fresh profile and runs it until the result shows.
inline LevelRun runLevel(int level, uint32_t seed, const LevelRunOptions& o = {}) {
    resetProcessState();
    if (!o.levelText.empty()) OneLevelMode::loadFrom(o.levelText, "the tuning file"); // after the reset
    HarnessOptions ho;
    ho.seed = seed;
    std::unique_ptr<UiHarness> ui;
    std::unique_ptr<Harness> plain;
    if (o.width > 0)
        ui = std::make_unique<UiHarness>(o.width, o.height, false, ho);
    else
        plain = std::make_unique<Harness>(ho);
    Harness& h = ui ? ui->harness() : *plain;
    OneLevelMode::saveLevelCurrent(level);
    if (o.guideDone) Data::setUserGuideFinish();
    OneLevelScene::settings().bot = o.bot ? 1 : 0;
    OneLevelScene::settings().tapGuide = 1;
    OneLevelScene::settings().print = false;
    OneLevelScene::settings().quitAfterResult = -1;
    h.loadScene(OneLevelScene::NAME);
    OneLevelScene::settings() = {};
    h.frame();
    LevelRun run;
    auto* flow = h.findComponent<GaintGameManager>();
    auto* referee = h.findComponent<LevelReferee>();
    if (!flow || !referee) return run;
    int frames = static_cast<int>(o.maxSeconds * 60);
    for (int i = 0; i < frames; ++i) {
        h.frame();
        if (flow->outcome().shown && !flow->resultPending()) break;
    }
    h.frame(); // the referee tells the result in the frame after
    run.outcome = flow->outcome();
    run.lines = referee->lines();
    run.storedStars = OneLevelMode::getLevelStar(flow->level);
    run.unlocked = OneLevelMode::getUnlockedLevel();
    return run;
}

} // namespace flail::test
